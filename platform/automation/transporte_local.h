#pragma once
// The in-process transport: requests go straight to a handler in the same process (tests and
// tools that link the engine). A reply given later (a pick served from the queue) is waited for
// with the event loop running.
#include "platform/automation/transporte.h"

class TransporteLocal : public Transporte
{
public:
    explicit TransporteLocal(TratadorAutomacao tratador)
        : m_tratador(std::move(tratador))
    {
    }
    Resposta envia(const Requisicao& r) override;

private:
    TratadorAutomacao m_tratador;
};
