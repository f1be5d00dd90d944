#pragma once
// One running instance per user and base folder. An advisory lock on a file decides atomically
// which start is the first; the system drops it with the process that held it, however that ended,
// so nothing is written, synced or checked for staleness at start. The first instance listens on a
// Unix socket of its own for the requests of later starts (plain sockets: the program starts
// without the network library).
#include <QByteArray>
#include <QObject>
#include <QString>
#include <map>

class QSocketNotifier;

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
    void aceita();
    void le(int fd);
    void fechaConexao(int fd);

    QString m_arquivoTrava;
    QString m_nomeServidor;
    QString m_soquete; // the socket's path
    int m_trava = -1; // the lock file, held open while this is the first instance
    int m_escuta = -1;
    QSocketNotifier* m_avisoEscuta = nullptr;
    struct Conexao {
        QSocketNotifier* aviso = nullptr;
        QByteArray recebido; // the part of a line still to end
    };
    std::map<int, Conexao> m_conexoes;
};
