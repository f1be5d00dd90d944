/*
 * Hands each request straight to the handler; a reply not given during the call is awaited by
 * pumping the event loop, then stamped with the request's id.
 */
#include "platform/automation/transporte_local.h"

#include "common/erros.h"

#include <QCoreApplication>
#include <QThread>
#include <memory>
#include <optional>

Resposta TransporteLocal::envia(const Requisicao& r)
{
    auto resposta = std::make_shared<std::optional<Resposta>>();
    try {
        m_tratador(r, [resposta](const Resposta& x) {
            // Only the first reply is kept.
            if (!*resposta)
                *resposta = x;
        });
    } catch (const Erro& e) {
        // Only Erro is turned into a Falhou reply here.
        return Resposta::falha(r.id, e.mensagem());
    }
    while (!*resposta) {
        if (!QCoreApplication::instance())
            return Resposta::falha(r.id, QStringLiteral("Chamada pendente sem laço de eventos."));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    Resposta x = **resposta;
    x.id = r.id;
    return x;
}
