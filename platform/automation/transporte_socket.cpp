#include "platform/automation/transporte_socket.h"

#include "platform/automation/pasta_soquetes.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QThread>

TransporteSocket::~TransporteSocket() = default;

std::shared_ptr<TransporteSocket> TransporteSocket::ConectaCaminho(const QString& caminho)
{
    std::shared_ptr<TransporteSocket> t(new TransporteSocket);
    t->m_socket = std::make_unique<QLocalSocket>();
    t->m_socket->connectToServer(caminho);
    if (!t->m_socket->waitForConnected(2000))
        return nullptr;
    return t;
}

std::shared_ptr<TransporteSocket> TransporteSocket::Conecta(const QString& progId)
{
    QString caminho;
    try {
        caminho = CaminhoSoquete(progId);
    } catch (const std::exception&) {
        return nullptr;
    }
    return ConectaCaminho(caminho);
}

Resposta TransporteSocket::envia(const Requisicao& r)
{
    if (m_socket->state() != QLocalSocket::ConnectedState)
        return Resposta::falha(r.id, QStringLiteral("A conexão com o CAD foi perdida."));
    m_socket->write(Enquadra(CodificaRequisicao(r)));
    m_socket->flush();
    const bool principal
        = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    while (true) {
        m_buffer.append(m_socket->readAll());
        QList<QByteArray> quadros;
        if (!ExtraiQuadros(m_buffer, quadros)) {
            m_socket->abort();
            return Resposta::falha(r.id, QStringLiteral("Resposta inválida do CAD."));
        }
        for (const QByteArray& q : quadros) {
            const std::optional<Resposta> resp = DecodificaResposta(q);
            if (!resp) {
                m_socket->abort();
                return Resposta::falha(r.id, QStringLiteral("Resposta inválida do CAD."));
            }
            if (resp->id == r.id)
                return *resp; // a stale reply of an earlier call is dropped
        }
        // a large request goes out at the pace the server reads it
        if (m_socket->bytesToWrite() > 0 && m_socket->waitForBytesWritten(principal ? 20 : 1000))
            continue;
        if (!m_socket->waitForReadyRead(principal ? 20 : 1000)) {
            if (m_socket->state() != QLocalSocket::ConnectedState)
                return Resposta::falha(r.id, QStringLiteral("A conexão com o CAD foi perdida."));
            // a long call (a pick): keep painting, take no user input
            if (principal)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
}
