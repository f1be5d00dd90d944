// Calls per second over the automation socket, beside a bare Unix-socket echo on the same machine:
//   medida_automacao chamadas <soquete> <n>   n property reads from a running Prancheta
//   medida_automacao eco <n>                  n round trips of a 40-byte message through a
//                                             forked echo process (blocking read and write only)
#include "platform/automation/cliente_automacao.h"
#include "platform/automation/transporte_socket.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

int chamadas(const QString& caminho, int n)
{
    auto transporte = TransporteSocket::ConectaCaminho(caminho);
    if (!transporte) {
        std::fprintf(stderr, "sem conexão com %s\n", qPrintable(caminho));
        return 1;
    }
    ClienteAutomacao c(transporte);
    c.le(QStringLiteral("app"), QStringLiteral("Version")); // the connection's first call
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i)
        c.le(QStringLiteral("app"), QStringLiteral("Version"));
    std::printf("%.0f chamadas/s\n", n / (double(t.nsecsElapsed()) / 1e9));
    return 0;
}

int eco(int n)
{
    int par[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, par) != 0)
        return 1;
    const pid_t filho = ::fork();
    if (filho == 0) {
        ::close(par[0]);
        char b[256];
        ssize_t lido;
        while ((lido = ::read(par[1], b, sizeof b)) > 0)
            if (::write(par[1], b, size_t(lido)) != lido)
                break;
        ::_exit(0);
    }
    ::close(par[1]);
    char msg[40] = {};
    char volta[40];
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i) {
        if (::write(par[0], msg, sizeof msg) != sizeof msg)
            return 1;
        for (size_t feito = 0; feito < sizeof volta;) {
            const ssize_t r = ::read(par[0], volta + feito, sizeof volta - feito);
            if (r <= 0)
                return 1;
            feito += size_t(r);
        }
    }
    const double porSegundo = n / (double(t.nsecsElapsed()) / 1e9);
    ::close(par[0]);
    ::waitpid(filho, nullptr, 0);
    std::printf("%.0f chamadas/s\n", porSegundo);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 4 && a[1] == QLatin1String("chamadas"))
        return chamadas(a[2], a[3].toInt());
    if (a.size() == 3 && a[1] == QLatin1String("eco"))
        return eco(a[2].toInt());
    std::fputs("uso: medida_automacao chamadas <soquete> <n> | eco <n>\n", stderr);
    return 2;
}
