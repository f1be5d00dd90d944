#include "platform/automation/servidor_automacao.h"

#include "common/erros.h"
#include "platform/automation/pasta_soquetes.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QtEndian>

#include <sys/stat.h>
#include <unistd.h>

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

void ServidorAutomacao::escutaCaminho(const QString& dado)
{
    // absolute: QLocalServer would put a bare name in the shared temporary folder
    const QString caminho = QFileInfo(dado).absoluteFilePath();
    ConferePastaSoquetes(QFileInfo(caminho).path());
    const QByteArray nativo = QFile::encodeName(caminho);
    struct stat st {
    };
    if (::lstat(nativo.constData(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode))
            throw Erro(QStringLiteral("%1 já existe e não é um soquete; nada foi apagado.").arg(caminho));
        QLocalSocket teste;
        teste.connectToServer(caminho);
        if (teste.waitForConnected(200))
            throw Erro(QStringLiteral("Já existe um programa de CAD atendendo em %1.").arg(caminho));
        if (::unlink(nativo.constData()) != 0) // left by a server that died
            throw Erro(QStringLiteral("Não foi possível remover o soquete antigo %1.").arg(caminho));
    }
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

qsizetype ServidorAutomacao::bytesEmEspera() const
{
    qsizetype total = 0;
    for (const QByteArray& b : m_buffers)
        total += b.size();
    return total;
}

void ServidorAutomacao::novaConexao(QLocalServer* servidor)
{
    while (QLocalSocket* s = servidor->nextPendingConnection()) {
        if (m_buffers.size() >= kMaisConexoes) {
            s->abort();
            s->deleteLater();
            continue;
        }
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
    const auto it = m_buffers.find(s);
    if (it == m_buffers.end())
        return;
    QByteArray& buffer = *it;
    buffer.append(s->readAll());
    QList<QByteArray> quadros;
    if (!ExtraiQuadros(buffer, quadros) || bytesEmEspera() > kMaiorEsperaTotal) {
        buffer.clear();
        s->abort();
        return;
    }
    if (buffer.size() >= 4) // room for the whole frame at once, not twice as much by doubling
        buffer.reserve(4 + qFromBigEndian<quint32>(buffer.constData()));
    QPointer<QLocalSocket> conexao(s);
    for (const QByteArray& q : quadros) {
        const std::optional<Requisicao> r = DecodificaRequisicao(q);
        const auto responde = [conexao](const Resposta& resp) {
            if (conexao && conexao->state() == QLocalSocket::ConnectedState) {
                conexao->write(Enquadra(CodificaResposta(resp)));
                conexao->flush();
                if (conexao->bytesToWrite() > kMaiorSaidaPendente)
                    conexao->abort(); // a client that does not read its replies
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
