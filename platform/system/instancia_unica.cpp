#include "platform/system/instancia_unica.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

// The socket's address; false when the path does not fit.
bool Endereco(const QString& caminho, sockaddr_un& endereco)
{
    const QByteArray nativo = QFile::encodeName(caminho);
    endereco = {};
    endereco.sun_family = AF_UNIX;
    if (nativo.isEmpty() || std::size_t(nativo.size()) >= sizeof endereco.sun_path)
        return false;
    std::memcpy(endereco.sun_path, nativo.constData(), std::size_t(nativo.size()));
    return true;
}

constexpr qsizetype kLinhaMaxima = 1 << 20;

sockaddr* Generico(sockaddr_un& endereco)
{
    return reinterpret_cast<sockaddr*>(&endereco);
}

// A socket reachable by its owner only: bound in a private folder, made the owner's and moved to
// its place, so no other user can connect in between.
int EscutaSoquete(const QString& caminho)
{
    QByteArray modelo = QFile::encodeName(QFileInfo(caminho).absolutePath() + QStringLiteral("/.keldara-XXXXXX"));
    if (!::mkdtemp(modelo.data()))
        return -1;
    const QString pasta = QFile::decodeName(modelo);
    const QString provisorio = pasta + QStringLiteral("/s");
    const QByteArray nativo = QFile::encodeName(provisorio);
    sockaddr_un destino {};
    sockaddr_un endereco {};
    int fd = -1;
    if (Endereco(caminho, destino) && Endereco(provisorio, endereco))
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const bool ok = fd >= 0 && ::bind(fd, Generico(endereco), sizeof endereco) == 0
        && ::chmod(nativo.constData(), S_IRUSR | S_IWUSR) == 0 && ::listen(fd, 16) == 0
        && ::rename(nativo.constData(), destino.sun_path) == 0;
    ::unlink(nativo.constData());
    ::rmdir(modelo.constData());
    if (!ok && fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

} // namespace

InstanciaUnica::InstanciaUnica(const QString& arquivoTrava, QObject* pai)
    : QObject(pai)
    , m_arquivoTrava(QFileInfo(arquivoTrava).absoluteFilePath())
{
    const QByteArray hash = QCryptographicHash::hash(
        (m_arquivoTrava + u'|' + qEnvironmentVariable("USER")).toUtf8(), QCryptographicHash::Sha1);
    m_nomeServidor = QStringLiteral("keldara-") + QString::fromLatin1(hash.toHex().left(20));
    m_soquete = QDir::temp().filePath(m_nomeServidor);
}

InstanciaUnica::~InstanciaUnica()
{
    while (!m_conexoes.empty())
        fechaConexao(m_conexoes.begin()->first);
    if (m_escuta >= 0) {
        delete m_avisoEscuta;
        ::close(m_escuta);
        ::unlink(QFile::encodeName(m_soquete).constData());
    }
    // The file stays: removing it could let a start lock a file that another start replaces.
    if (m_trava >= 0)
        ::close(m_trava);
}

bool InstanciaUnica::tornaPrimeira()
{
    QDir().mkpath(QFileInfo(m_arquivoTrava).absolutePath());
    if (m_trava >= 0)
        return true;
    const int fd = ::open(QFile::encodeName(m_arquivoTrava).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // Each open file has a lock of its own: a second holder in this process is refused too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_trava = fd;

    // Holding the lock, any socket of that name was left by a crash.
    ::unlink(QFile::encodeName(m_soquete).constData());
    m_escuta = EscutaSoquete(m_soquete);
    if (m_escuta >= 0) {
        m_avisoEscuta = new QSocketNotifier(m_escuta, QSocketNotifier::Read, this);
        connect(m_avisoEscuta, &QSocketNotifier::activated, this, &InstanciaUnica::aceita);
    }
    return true;
}

void InstanciaUnica::aceita()
{
    while (true) {
        const int fd = ::accept4(m_escuta, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        Conexao& c = m_conexoes[fd];
        c.aviso = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(c.aviso, &QSocketNotifier::activated, this, [this, fd] { le(fd); });
        le(fd);
    }
}

void InstanciaUnica::le(int fd)
{
    auto it = m_conexoes.find(fd);
    if (it == m_conexoes.end())
        return;
    char bloco[4096];
    while (true) {
        const ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n <= 0) { // the other start is done (or gone)
            fechaConexao(fd);
            return;
        }
        it->second.recebido.append(bloco, n);
        if (it->second.recebido.size() > kLinhaMaxima) { // no start sends that much
            fechaConexao(fd);
            return;
        }
        qsizetype fim;
        while ((fim = it->second.recebido.indexOf('\n')) >= 0) {
            QByteArray& recebido = it->second.recebido;
            const QString argumento = QString::fromUtf8(recebido.left(fim));
            recebido.remove(0, fim + 1);
            emit pedidoRecebido(argumento);
            // the slot may run an event loop that closes this connection
            it = m_conexoes.find(fd);
            if (it == m_conexoes.end())
                return;
        }
    }
}

void InstanciaUnica::fechaConexao(int fd)
{
    auto it = m_conexoes.find(fd);
    if (it == m_conexoes.end())
        return;
    delete it->second.aviso;
    ::close(fd);
    m_conexoes.erase(it);
}

bool InstanciaUnica::enviaPedido(const QString& argumento, int esperaMs) const
{
    QDeadlineTimer prazo(esperaMs);
    QString linha = argumento;
    linha.replace(u'\n', u' ');
    const QByteArray dados = linha.toUtf8() + '\n';
    sockaddr_un endereco {};
    if (!Endereco(m_soquete, endereco))
        return false;
    // The first instance may hold the lock and not be listening yet.
    while (true) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        if (::connect(fd, Generico(endereco), sizeof endereco) == 0) {
            // A short line fits the socket's buffer: the write does not wait for the reader.
            const ssize_t n = ::send(fd, dados.constData(), std::size_t(dados.size()), MSG_NOSIGNAL);
            ::close(fd);
            return n == dados.size();
        }
        ::close(fd);
        if (prazo.hasExpired())
            return false;
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(50, std::max<qint64>(prazo.remainingTime(), 1))));
    }
}
