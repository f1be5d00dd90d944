#pragma once
// Calls on a CAD object over a transport, retrying a busy server by the message filter rule.
#include "common/erros.h"
#include "platform/automation/transporte.h"

#include <QCborValue>
#include <memory>

class ErroAutomacao : public Erro
{
public:
    ErroAutomacao(TipoResposta tipo, const QString& mensagem)
        : Erro(mensagem)
        , m_tipo(tipo)
    {
    }
    TipoResposta tipo() const { return m_tipo; }

private:
    TipoResposta m_tipo;
};

class ClienteAutomacao
{
public:
    explicit ClienteAutomacao(std::shared_ptr<Transporte> transporte)
        : m_transporte(std::move(transporte))
    {
    }

    // Raises ErroAutomacao when the call fails, is rejected or stays busy past the limit.
    QCborValue chama(const QString& objeto, const QString& membro, const QCborArray& argumentos = {});
    QCborValue le(const QString& objeto, const QString& propriedade) { return chama(objeto, propriedade); }
    void atribui(const QString& objeto, const QString& propriedade, const QCborValue& valor);

private:
    QCborValue executa(Requisicao r);
    std::shared_ptr<Transporte> m_transporte;
    quint64 m_proximoId = 1;
};

// Waits `ms` milliseconds while the windows keep painting; user input waits.
void EsperaSemEntrada(int ms);
