#pragma once
// The client end of the automation socket.
#include "platform/automation/transporte.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class QLocalSocket;

class TransporteSocket : public Transporte
{
public:
    // Connects to the socket of the programmatic identifier; nullptr when no server answers.
    static std::shared_ptr<TransporteSocket> Conecta(const QString& progId);
    static std::shared_ptr<TransporteSocket> ConectaCaminho(const QString& caminho);
    ~TransporteSocket() override;

    Resposta envia(const Requisicao& r) override;

private:
    TransporteSocket() = default;
    std::unique_ptr<QLocalSocket> m_socket;
    QByteArray m_buffer;
};
