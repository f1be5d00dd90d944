#include "platform/system/instancia_unica.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

InstanciaUnica::InstanciaUnica(const QString& arquivoTrava, QObject* pai)
    : QObject(pai)
    , m_arquivoTrava(QFileInfo(arquivoTrava).absoluteFilePath())
{
    const QByteArray hash = QCryptographicHash::hash(
        (m_arquivoTrava + u'|' + qEnvironmentVariable("USER")).toUtf8(), QCryptographicHash::Sha1);
    m_nomeServidor = QStringLiteral("keldara-") + QString::fromLatin1(hash.toHex().left(20));
}

InstanciaUnica::~InstanciaUnica() = default;

bool InstanciaUnica::tornaPrimeira()
{
    QDir().mkpath(QFileInfo(m_arquivoTrava).absolutePath());
    auto trava = std::make_unique<QLockFile>(m_arquivoTrava);
    // Only a dead owner makes a lock stale, never its age.
    trava->setStaleLockTime(0);
    if (!trava->tryLock(0))
        return false;
    m_trava = std::move(trava);

    // Holding the lock, any socket of that name was left by a crash.
    QLocalServer::removeServer(m_nomeServidor);
    m_servidor = std::make_unique<QLocalServer>();
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_servidor.get(), &QLocalServer::newConnection, this, &InstanciaUnica::leConexao);
    m_servidor->listen(m_nomeServidor);
    return true;
}

void InstanciaUnica::leConexao()
{
    while (QLocalSocket* s = m_servidor->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        auto le = [this, s] {
            while (s->canReadLine()) {
                const QString argumento = QString::fromUtf8(s->readLine()).chopped(1);
                emit pedidoRecebido(argumento);
            }
        };
        connect(s, &QLocalSocket::readyRead, this, le);
        le();
    }
}

bool InstanciaUnica::enviaPedido(const QString& argumento, int esperaMs) const
{
    QDeadlineTimer prazo(esperaMs);
    QString linha = argumento;
    linha.replace(u'\n', u' ');
    // The first instance may hold the lock and not be listening yet.
    while (true) {
        QLocalSocket s;
        s.connectToServer(m_nomeServidor);
        if (s.waitForConnected(static_cast<int>(std::max<qint64>(prazo.remainingTime(), 1)))) {
            s.write(linha.toUtf8() + '\n');
            const bool ok = s.waitForBytesWritten(std::max<int>(int(prazo.remainingTime()), 100));
            s.disconnectFromServer();
            return ok;
        }
        if (prazo.hasExpired())
            return false;
        QThread::msleep(50);
    }
}
