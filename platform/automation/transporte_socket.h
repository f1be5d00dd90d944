#pragma once
// The client end of the automation socket: a blocking Unix socket of its own, so a call costs one
// send and, most often, one wait for input and one receive.
#include "platform/automation/transporte.h"

#include <QByteArray>
#include <QString>
#include <memory>

class TransporteSocket : public Transporte
{
public:
    // Connects to the socket of the programmatic identifier; nullptr when no server answers.
    static std::shared_ptr<TransporteSocket> Conecta(const QString& progId);
    static std::shared_ptr<TransporteSocket> ConectaCaminho(const QString& caminho);
    ~TransporteSocket() override;
    TransporteSocket(const TransporteSocket&) = delete;
    TransporteSocket& operator=(const TransporteSocket&) = delete;

    Resposta envia(const Requisicao& r) override;

private:
    TransporteSocket() = default;
    // Bounds each blocking wait on the socket (the main thread paints between waits).
    void definePrazo(int ms);
    void fecha();
    int m_fd = -1;
    int m_prazoMs = 0;
    QByteArray m_buffer;
    QByteArray m_saida; // the frame being sent, its room kept from call to call
};
