/*
 * Sends automation requests through a transport and turns each reply into a value or an
 * ErroAutomacao. executa gives a request its id once, so every retry of a busy call goes out with
 * the same id. Between retries it waits with EsperaSemEntrada, which keeps windows painting
 * without letting user input through.
 */
#include "platform/automation/cliente_automacao.h"

#include "platform/automation/filtro_mensagens.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

void EsperaSemEntrada(int ms)
{
    // Only the application's own thread pumps events; any other thread, or a process with no
    // application object, simply sleeps.
    const bool principal
        = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    if (!principal) {
        QThread::msleep(ms);
        return;
    }
    QDeadlineTimer prazo(ms);
    while (!prazo.hasExpired()) {
        // User input events stay queued, so no click or key reaches a window during the wait; each
        // round then sleeps at most 5 ms before checking the deadline again.
        QCoreApplication::processEvents(
            QEventLoop::ExcludeUserInputEvents, int(qMax<qint64>(1, prazo.remainingTime())));
        QThread::msleep(qMin<qint64>(5, qMax<qint64>(0, prazo.remainingTime())));
    }
}

QCborValue ClienteAutomacao::executa(Requisicao r)
{
    r.id = m_proximoId++;
    QElapsedTimer relogio;
    // The clock starts before the first send, so the 7500 ms limit covers all retries together: a
    // server still busy at 7600 ms fails the call, while a rejected call maps to
    // SERVERCALL_REJECTED and fails at once.
    relogio.start();
    while (true) {
        // The loop leaves only by returning a value or throwing: Ok returns, Falhou throws the
        // server's text, and busy or rejected either waits 99 ms and resends or throws.
        const Resposta resp = m_transporte->envia(r);
        switch (resp.tipo) {
        case TipoResposta::Ok:
            return resp.valor;
        case TipoResposta::Falhou:
            throw ErroAutomacao(resp.tipo, resp.mensagem);
        case TipoResposta::Ocupado:
        case TipoResposta::Recusado: {
            const int tipo = resp.tipo == TipoResposta::Ocupado ? SERVERCALL_RETRYLATER : SERVERCALL_REJECTED;
            const int espera = RetryRejectedCall(tipo, relogio.elapsed());
            if (espera < 0)
                throw ErroAutomacao(resp.tipo,
                    resp.mensagem.isEmpty() ? QStringLiteral("A chamada ao CAD foi recusada.") : resp.mensagem);
            EsperaSemEntrada(espera);
            break;
        }
        }
    }
}

QCborValue ClienteAutomacao::chama(const QString& objeto, const QString& membro, const QCborArray& argumentos)
{
    Requisicao r;
    r.objeto = objeto;
    r.membro = membro;
    r.argumentos = argumentos;
    return executa(r);
}

void ClienteAutomacao::atribui(const QString& objeto, const QString& propriedade, const QCborValue& valor)
{
    Requisicao r;
    r.objeto = objeto;
    r.membro = propriedade;
    r.argumentos = {valor};
    r.atribuicao = true;
    executa(r);
}
