#pragma once
// The CAD object model served over the automation transport: Application, Documents, Document,
// spaces, entities, selection sets, tables and Utility, resolved from stateless references on
// every call. All calls run one at a time; while the program is busy every call but the test
// hooks is answered "busy".
#include "platform/automation/transporte.h"
#include "prancheta/estado/estado_prancheta.h"

#include <QCborArray>
#include <QCborValue>
#include <QHash>
#include <functional>

class ModeloAutomacao
{
public:
    explicit ModeloAutomacao(EstadoPrancheta& estado);

    void trata(const Requisicao& r, const Responde& responde);
    TratadorAutomacao tratador()
    {
        return [this](const Requisicao& r, const Responde& responde) { trata(r, responde); };
    }

    struct Chamada;
    using Membro = std::function<QCborValue(Chamada&)>;

private:
    QCborValue despacha(Chamada& c);
    QCborValue ganchoTeste(Chamada& c);
    EstadoPrancheta& m_estado;
    QHash<QString, QHash<QString, Membro>> m_membros; // object kind → lower-case member → code
};
