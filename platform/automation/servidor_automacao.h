#pragma once
// The server end: listens on the sockets of its programmatic identifiers and hands every
// request, in arrival order, to one handler on the thread that owns the server.
#include "platform/automation/transporte.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

class QLocalServer;
class QLocalSocket;

class ServidorAutomacao : public QObject
{
    Q_OBJECT
public:
    explicit ServidorAutomacao(TratadorAutomacao tratador, QObject* pai = nullptr);
    ~ServidorAutomacao() override;

    // Raises Erro when a socket cannot be opened; an old socket left by a dead server is
    // replaced, a live one is not.
    void escuta(const QStringList& progIds);
    void escutaCaminho(const QString& caminho);
    QStringList caminhos() const;

private:
    void novaConexao(QLocalServer* servidor);
    void dadosChegaram(QLocalSocket* s);
    TratadorAutomacao m_tratador;
    std::vector<QLocalServer*> m_servidores;
    QHash<QLocalSocket*, QByteArray> m_buffers; // partial frames per connection
};
