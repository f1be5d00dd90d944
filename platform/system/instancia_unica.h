#pragma once
// One running instance per user and base folder. A lock file decides atomically which start is
// the first (a lock left by a dead process is taken over); the first instance listens on a local
// socket for the requests of later starts.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class InstanciaUnica : public QObject
{
    Q_OBJECT
public:
    // `arquivoTrava` is the lock file; the socket name is derived from it.
    explicit InstanciaUnica(const QString& arquivoTrava, QObject* pai = nullptr);
    ~InstanciaUnica() override;

    // Takes the lock and starts listening. False when another live instance holds the lock.
    bool tornaPrimeira();
    // From a later start: hands the argument to the first instance. False when it cannot be
    // reached within `esperaMs`.
    bool enviaPedido(const QString& argumento, int esperaMs = 3000) const;

    QString nomeServidor() const { return m_nomeServidor; }

signals:
    // A later start asked for the window, with its argument.
    void pedidoRecebido(const QString& argumento);

private:
    void leConexao();

    QString m_arquivoTrava;
    QString m_nomeServidor;
    std::unique_ptr<QLockFile> m_trava;
    std::unique_ptr<QLocalServer> m_servidor;
};
