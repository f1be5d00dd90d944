#pragma once
// One attempt of a call: the transport delivers the request and brings back the reply.
#include "platform/automation/mensagem_automacao.h"

#include <functional>

class Transporte
{
public:
    virtual ~Transporte() = default;
    // Sends and waits for the reply (an accepted call has no time-out); a lost connection gives
    // a Falhou reply at once.
    virtual Resposta envia(const Requisicao& r) = 0;
};

// The server's side of a call: answers now or later through `responde` (exactly once).
using Responde = std::function<void(const Resposta&)>;
using TratadorAutomacao = std::function<void(const Requisicao&, const Responde&)>;
