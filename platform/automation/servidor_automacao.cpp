#include "platform/automation/servidor_automacao.h"

#include "common/erros.h"
#include "platform/automation/pasta_soquetes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Hands each accepted descriptor over instead of wrapping it in a QLocalSocket.
class ServidorLocal : public QLocalServer
{
public:
    ServidorLocal(std::function<void(int)> aceita, QObject* pai)
        : QLocalServer(pai)
        , m_aceita(std::move(aceita))
    {
    }

protected:
    void incomingConnection(quintptr descritor) override { m_aceita(int(descritor)); }

private:
    std::function<void(int)> m_aceita;
};

// What one receive takes when no larger frame is under way.
constexpr qsizetype kLeitura = 64 * 1024;

// After answering, the server waits this long in the receive for the client's next request (the
// kernel rounds it up to its clock tick, 4 ms at most) ...
constexpr int kEsperaSeguinteMs = 1;
// ... and goes back to the event loop (paint, other clients) at the latest after this long.
constexpr qint64 kMaiorPermanenciaMs = 10;

qint64 Agora()
{
    static QElapsedTimer relogio = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return relogio.elapsed();
}

} // namespace

struct ServidorAutomacao::Conexao {
    int fd = -1;
    QByteArray entrada; // partial frames
    QByteArray saida; // replies the socket has not taken yet
    QByteArray lote; // the frames being handled
    std::unique_ptr<QSocketNotifier> leitura;
    std::unique_ptr<QSocketNotifier> escrita;
    bool emLote = false; // the replies of the frames being handled go out in one send
    int prontas = 0; // of those frames, the ones answered at once (not later, not refused as busy)
    int pendentes = 0; // calls handed to the handler and not yet answered
    quint64 ultimaAtividade = 0; // order of the last byte received or sent, over all clients
    qint64 ultimoProgresso = 0; // ms: the last byte of the partial frame in `entrada`
    ~Conexao()
    {
        leitura.reset();
        escrita.reset();
        if (fd >= 0)
            ::close(fd);
    }
};

ServidorAutomacao::ServidorAutomacao(TratadorAutomacao tratador, QObject* pai)
    : QObject(pai)
    , m_tratador(std::move(tratador))
    , m_vigia(new QTimer(this))
{
    m_vigia->setInterval(1000);
    connect(m_vigia, &QTimer::timeout, this, &ServidorAutomacao::vigiaParciais);
}

ServidorAutomacao::~ServidorAutomacao()
{
    for (QLocalServer* s : m_servidores)
        s->close();
    m_conexoes.clear();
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
    auto* s = new ServidorLocal([this](int fd) { novaConexao(fd); }, this);
    s->setSocketOptions(QLocalServer::UserAccessOption);
    if (!s->listen(caminho)) {
        const QString erro = s->errorString();
        delete s;
        throw Erro(QStringLiteral("Não foi possível abrir %1: %2").arg(caminho, erro));
    }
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
    for (const auto& [fd, c] : m_conexoes)
        total += c->entrada.size();
    return total;
}

bool ServidorAutomacao::liberaLugar()
{
    std::shared_ptr<Conexao> ociosa;
    for (const auto& [fd, c] : m_conexoes)
        if (c->pendentes == 0 && !c->emLote && c->saida.isEmpty()
            && (!ociosa || c->ultimaAtividade < ociosa->ultimaAtividade))
            ociosa = c;
    if (!ociosa)
        return false;
    fecha(ociosa);
    return true;
}

void ServidorAutomacao::vigiaParciais()
{
    const qint64 agora = Agora();
    std::vector<std::shared_ptr<Conexao>> paradas;
    bool restam = false;
    for (const auto& [fd, c] : m_conexoes) {
        if (c->entrada.isEmpty())
            continue;
        if (c->emLote) // its reading waits for the call it made: the clock starts again after it
            c->ultimoProgresso = agora;
        if (agora - c->ultimoProgresso >= m_paradaParcialMs)
            paradas.push_back(c);
        else
            restam = true;
    }
    for (const auto& c : paradas)
        fecha(c);
    if (!restam)
        m_vigia->stop();
}

void ServidorAutomacao::novaConexao(int fd)
{
    if (int(m_conexoes.size()) >= kMaisConexoes && !liberaLugar()) {
        ::close(fd);
        return;
    }
    // Blocking, with a short receive time-out: only the wait for a client's next request blocks;
    // every other receive and send says MSG_DONTWAIT.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const timeval espera {0, kEsperaSeguinteMs * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
    auto c = std::make_shared<Conexao>();
    c->fd = fd;
    c->ultimaAtividade = ++m_atividades;
    const std::weak_ptr<Conexao> fraca = c;
    c->leitura = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(c->leitura.get(), &QSocketNotifier::activated, this, [this, fraca] {
        if (const auto c = fraca.lock())
            dadosChegaram(c);
    });
    c->escrita = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    c->escrita->setEnabled(false);
    connect(c->escrita.get(), &QSocketNotifier::activated, this, [this, fraca] {
        if (const auto c = fraca.lock())
            envia(c);
    });
    m_conexoes.emplace(fd, std::move(c));
}

void ServidorAutomacao::fecha(const std::shared_ptr<Conexao>& c)
{
    if (c->fd < 0)
        return;
    // closed from inside their own signals: deleted once the event is over
    for (std::unique_ptr<QSocketNotifier>* n : {&c->leitura, &c->escrita}) {
        (*n)->setEnabled(false);
        n->release()->deleteLater();
    }
    ::close(c->fd);
    m_conexoes.erase(c->fd);
    c->fd = -1;
    c->entrada = {};
    c->saida = {};
}

void ServidorAutomacao::envia(const std::shared_ptr<Conexao>& c)
{
    while (c->fd >= 0 && !c->saida.isEmpty()) {
        const ssize_t n
            = ::send(c->fd, c->saida.constData(), std::size_t(c->saida.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            DescartaInicio(c->saida, n);
            c->ultimaAtividade = ++m_atividades;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        fecha(c);
        return;
    }
    if (c->fd < 0)
        return;
    if (c->saida.size() > kMaiorSaidaPendente) {
        fecha(c); // a client that does not read its replies
        return;
    }
    c->escrita->setEnabled(!c->saida.isEmpty());
}

ServidorAutomacao::Recebido ServidorAutomacao::recebe(const std::shared_ptr<Conexao>& c, int flags, qsizetype& fim)
{
    QByteArray& buffer = c->entrada;
    const qsizetype antes = buffer.size();
    // room for the rest of the frame under way at once, not twice as much by doubling
    qsizetype espaco = kLeitura;
    if (antes >= 4)
        espaco = std::clamp(
            4 + qsizetype(qFromBigEndian<quint32>(buffer.constData())) - antes, kLeitura, kMaiorQuadro + 4);
    buffer.resize(antes + espaco);
    const ssize_t n = ::recv(c->fd, buffer.data() + antes, std::size_t(espaco), flags);
    buffer.resize(antes + std::max<ssize_t>(n, 0));
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return Recebido::Nada;
    if (n <= 0) {
        fecha(c);
        return Recebido::Fechou;
    }
    fim = FimDosQuadros(buffer);
    if (fim < 0 || bytesEmEspera() > kMaiorEsperaTotal) {
        fecha(c);
        return Recebido::Fechou;
    }
    c->ultimaAtividade = ++m_atividades;
    if (fim < buffer.size()) {
        // a frame under way: its client is watched for stalling
        c->ultimoProgresso = Agora();
        const int intervalo = std::clamp(m_paradaParcialMs / 4, 10, 1000);
        if (!m_vigia->isActive() || m_vigia->interval() != intervalo)
            m_vigia->start(intervalo);
    }
    return fim == 0 ? Recebido::Parte : Recebido::Quadros;
}

bool ServidorAutomacao::trataQuadros(const std::shared_ptr<Conexao>& c, qsizetype fim)
{
    // the frames leave the buffer before any is handled (a call may run events, or close); the two
    // buffers trade places so that neither is allocated again
    QByteArray& buffer = c->entrada;
    QByteArray& lote = c->lote;
    lote.resize(0);
    if (fim == buffer.size()) {
        lote.swap(buffer);
    } else {
        lote.append(buffer.constData(), fim);
        DescartaInicio(buffer, fim);
    }
    c->emLote = true;
    c->prontas = 0;
    int pedidos = 0;
    const std::weak_ptr<Conexao> fraca = c;
    const QPointer<ServidorAutomacao> servidor(this);
    const auto responde = [fraca, servidor](const Resposta& resp) {
        const auto c = fraca.lock();
        if (!servidor || !c || c->fd < 0)
            return;
        c->pendentes = std::max(0, c->pendentes - 1);
        AcrescentaResposta(c->saida, resp);
        if (c->emLote)
            c->prontas += resp.tipo == TipoResposta::Ok || resp.tipo == TipoResposta::Falhou;
        else
            servidor->envia(c);
    };
    for (qsizetype pos = 0; pos < lote.size(); ++pedidos) {
        ++c->pendentes; // every frame gets one reply, an invalid one too
        const qsizetype n = qsizetype(qFromBigEndian<quint32>(lote.constData() + pos));
        const std::optional<Requisicao> r = DecodificaRequisicao(QByteArrayView(lote.constData() + pos + 4, n));
        pos += 4 + n;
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
    c->emLote = false;
    return c->prontas == pedidos;
}

void ServidorAutomacao::dadosChegaram(const std::shared_ptr<Conexao>& c)
{
    if (c->fd < 0)
        return;
    if (c->emLote) {
        // a call of this client runs events: its next requests wait until that call returns
        c->leitura->setEnabled(false);
        return;
    }
    // A client in a loop of calls sends its next request a few microseconds after our reply:
    // waiting for it in the receive spares a wake-up through the event loop and its poll.
    QElapsedTimer permanencia;
    permanencia.start();
    int flags = MSG_DONTWAIT;
    while (true) {
        qsizetype fim = 0;
        const Recebido r = recebe(c, flags, fim);
        if (r == Recebido::Nada || r == Recebido::Fechou)
            return;
        // only part of a frame: the rest comes when it comes, never waited for here
        const bool prontas = r == Recebido::Quadros && trataQuadros(c, fim);
        if (c->fd < 0)
            return;
        if (!c->leitura->isEnabled()) // switched only when paused: a switch wakes the event loop
            c->leitura->setEnabled(true);
        envia(c);
        if (!prontas || c->fd < 0 || !c->saida.isEmpty() || !c->entrada.isEmpty()
            || permanencia.elapsed() >= kMaiorPermanenciaMs)
            return;
        flags = 0;
    }
}
