#pragma once
// The server end: listens on the sockets of its programmatic identifiers and hands every
// request, in arrival order, to one handler on the thread that owns the server. What a client can
// make it hold is bounded: a client past kMaisConexoes, one that announces a frame beyond
// kMaiorQuadro, one whose partial frames take the server past kMaiorEsperaTotal, or one that
// leaves more than kMaiorSaidaPendente of replies unread is dropped.
#include "platform/automation/mensagem_automacao.h"
#include "platform/automation/transporte.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

class QLocalServer;
class QLocalSocket;

constexpr int kMaisConexoes = 32;
constexpr qsizetype kMaiorEsperaTotal = 64 * 1024 * 1024; // partial frames of all clients
constexpr qint64 kMaiorSaidaPendente = 2 * kMaiorQuadro; // replies written but not yet read

class ServidorAutomacao : public QObject
{
    Q_OBJECT
public:
    explicit ServidorAutomacao(TratadorAutomacao tratador, QObject* pai = nullptr);
    ~ServidorAutomacao() override;

    // Raises Erro when a socket cannot be opened; an old socket left by a dead server is
    // replaced, a live one is not.
    void escuta(const QStringList& progIds);
    // A socket at a path of the caller's choice, in a folder that passes the checks of the
    // default folder (ConferePastaSoquetes); anything at the path that is not a socket is left
    // alone and refused.
    void escutaCaminho(const QString& caminho);
    QStringList caminhos() const;
    int conexoes() const { return int(m_buffers.size()); }
    // Bytes held for frames not yet complete, over all clients.
    qsizetype bytesEmEspera() const;

private:
    void novaConexao(QLocalServer* servidor);
    void dadosChegaram(QLocalSocket* s);
    TratadorAutomacao m_tratador;
    std::vector<QLocalServer*> m_servidores;
    QHash<QLocalSocket*, QByteArray> m_buffers; // partial frames per connection
};
