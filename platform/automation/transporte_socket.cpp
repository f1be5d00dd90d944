#include "platform/automation/transporte_socket.h"

#include "platform/automation/pasta_soquetes.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

bool NaThreadPrincipal()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

bool DefineTempo(int fd, int opcao, int ms)
{
    timeval t {};
    t.tv_sec = ms / 1000;
    t.tv_usec = (ms % 1000) * 1000;
    return ::setsockopt(fd, SOL_SOCKET, opcao, &t, sizeof t) == 0;
}

Resposta Perdida(quint64 id)
{
    return Resposta::falha(id, QStringLiteral("A conexão com o CAD foi perdida."));
}

Resposta Invalida(quint64 id)
{
    return Resposta::falha(id, QStringLiteral("Resposta inválida do CAD."));
}

// Room read at once: a whole small reply, or the rest of the frame being received.
constexpr qsizetype kLeitura = 64 * 1024;

} // namespace

TransporteSocket::~TransporteSocket()
{
    fecha();
}

void TransporteSocket::fecha()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void TransporteSocket::definePrazo(int ms)
{
    if (ms == m_prazoMs)
        return;
    DefineTempo(m_fd, SO_SNDTIMEO, ms); // receives wait in poll for the same time
    m_prazoMs = ms;
}

std::shared_ptr<TransporteSocket> TransporteSocket::ConectaCaminho(const QString& caminho)
{
    const QByteArray nativo = QFile::encodeName(caminho);
    sockaddr_un endereco {};
    endereco.sun_family = AF_UNIX;
    if (nativo.isEmpty() || std::size_t(nativo.size()) >= sizeof endereco.sun_path)
        return nullptr;
    std::memcpy(endereco.sun_path, nativo.constData(), std::size_t(nativo.size()));
    std::shared_ptr<TransporteSocket> t(new TransporteSocket);
    t->m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (t->m_fd < 0)
        return nullptr;
    // a server whose queue is full keeps the connection waiting up to the send time-out
    t->definePrazo(2000);
    int r;
    do
        r = ::connect(t->m_fd, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco);
    while (r != 0 && errno == EINTR);
    if (r != 0)
        return nullptr;
    return t;
}

std::shared_ptr<TransporteSocket> TransporteSocket::Conecta(const QString& progId)
{
    QString caminho;
    try {
        caminho = CaminhoSoquete(progId);
    } catch (const std::exception&) {
        return nullptr;
    }
    return ConectaCaminho(caminho);
}

Resposta TransporteSocket::envia(const Requisicao& r)
{
    if (m_fd < 0)
        return Perdida(r.id);
    const bool principal = NaThreadPrincipal();
    definePrazo(principal ? 20 : 1000);
    m_saida.resize(0); // keeps its room
    AcrescentaRequisicao(m_saida, r);
    const QByteArray& quadro = m_saida;
    qsizetype enviados = 0;
    // A wait that timed out: a long call (a pick) or a large request the server reads at its own
    // pace. The window keeps painting and takes no user input.
    const auto esperou = [principal] {
        if (principal)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    while (true) {
        if (enviados < quadro.size()) {
            const ssize_t n
                = ::send(m_fd, quadro.constData() + enviados, std::size_t(quadro.size() - enviados), MSG_NOSIGNAL);
            if (n > 0) {
                enviados += n;
                if (enviados < quadro.size())
                    esperou();
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                esperou();
            } else if (n == 0 || errno != EINTR) {
                fecha();
                return Perdida(r.id);
            }
            continue;
        }
        const qsizetype antes = m_buffer.size();
        qsizetype espaco = kLeitura;
        if (antes >= 4) // the rest of a large frame at once
            espaco = std::max(espaco, 4 + qsizetype(qFromBigEndian<quint32>(m_buffer.constData())) - antes);
        espaco = std::min(espaco, kMaiorQuadro + 4);
        // Waited for with poll, not in the receive: a receive blocked on a stream socket is woken
        // each time the server takes our request off the socket (room to write again), poll for
        // input is not; the spurious wake-up cost both ends more than the extra call.
        pollfd espera {m_fd, POLLIN, 0};
        const int pronto = ::poll(&espera, 1, m_prazoMs);
        if (pronto == 0) {
            esperou();
            continue;
        }
        if (pronto < 0) {
            if (errno == EINTR)
                continue;
            fecha();
            return Perdida(r.id);
        }
        m_buffer.resize(antes + espaco);
        const ssize_t n = ::recv(m_fd, m_buffer.data() + antes, std::size_t(espaco), MSG_DONTWAIT);
        m_buffer.resize(antes + std::max<ssize_t>(n, 0));
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            fecha();
            return Perdida(r.id);
        }
        if (n < 0)
            continue;
        std::optional<Resposta> achada;
        bool invalida = false;
        const bool inteiros = PercorreQuadros(m_buffer, [&](QByteArrayView q) {
            if (achada || invalida)
                return;
            std::optional<Resposta> resp = DecodificaResposta(q);
            if (!resp)
                invalida = true;
            else if (resp->id == r.id)
                achada = std::move(resp); // a stale reply of an earlier call is dropped
        });
        if (!inteiros || invalida) {
            fecha();
            return Invalida(r.id);
        }
        if (achada)
            return std::move(*achada);
    }
}
