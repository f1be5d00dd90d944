#include "platform/automation/servidor_automacao.h"

#include "common/erros.h"
#include "platform/automation/pasta_soquetes.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

ServidorAutomacao::ServidorAutomacao(TratadorAutomacao tratador, QObject* pai)
    : QObject(pai)
    , m_tratador(std::move(tratador))
{
}

ServidorAutomacao::~ServidorAutomacao()
{
    for (QLocalServer* s : m_servidores)
        s->close();
}

void ServidorAutomacao::escuta(const QStringList& progIds)
{
    for (const QString& id : progIds)
        escutaCaminho(CaminhoSoquete(id));
}

void ServidorAutomacao::escutaCaminho(const QString& caminho)
{
    QLocalSocket teste;
    teste.connectToServer(caminho);
    if (teste.waitForConnected(200))
        throw Erro(QStringLiteral("Já existe um programa de CAD atendendo em %1.").arg(caminho));
    QLocalServer::removeServer(caminho);
    auto* s = new QLocalServer(this);
    s->setSocketOptions(QLocalServer::UserAccessOption);
    if (!s->listen(caminho)) {
        const QString erro = s->errorString();
        delete s;
        throw Erro(QStringLiteral("Não foi possível abrir %1: %2").arg(caminho, erro));
    }
    connect(s, &QLocalServer::newConnection, this, [this, s] { novaConexao(s); });
    m_servidores.push_back(s);
}

QStringList ServidorAutomacao::caminhos() const
{
    QStringList r;
    for (const QLocalServer* s : m_servidores)
        r << s->fullServerName();
    return r;
}

void ServidorAutomacao::novaConexao(QLocalServer* servidor)
{
    while (QLocalSocket* s = servidor->nextPendingConnection()) {
        m_buffers.insert(s, {});
        connect(s, &QLocalSocket::readyRead, this, [this, s] { dadosChegaram(s); });
        connect(s, &QLocalSocket::disconnected, this, [this, s] {
            m_buffers.remove(s);
            s->deleteLater();
        });
    }
}

void ServidorAutomacao::dadosChegaram(QLocalSocket* s)
{
    QByteArray& buffer = m_buffers[s];
    buffer.append(s->readAll());
    QList<QByteArray> quadros;
    const bool ok = ExtraiQuadros(buffer, quadros);
    if (!ok) {
        s->abort();
        return;
    }
    QPointer<QLocalSocket> conexao(s);
    for (const QByteArray& q : quadros) {
        const std::optional<Requisicao> r = DecodificaRequisicao(q);
        const auto responde = [conexao](const Resposta& resp) {
            if (conexao && conexao->state() == QLocalSocket::ConnectedState) {
                conexao->write(Enquadra(CodificaResposta(resp)));
                conexao->flush();
            }
        };
        if (!r) {
            responde(Resposta::falha(0, QStringLiteral("Mensagem inválida.")));
            continue;
        }
        try {
            m_tratador(*r, responde);
        } catch (const Erro& e) {
            responde(Resposta::falha(r->id, e.mensagem()));
        } catch (const std::exception& e) {
            responde(Resposta::falha(r->id, QString::fromLocal8Bit(e.what())));
        }
    }
}
