// Calls per second over the automation socket, beside a bare Unix-socket echo on the same machine:
//   medida_automacao chamadas <soquete> <n>       n property reads from a running Prancheta
//   medida_automacao eco <n>                      n round trips of a 40-byte message through a
//                                                 forked echo process (blocking read and write only)
//   medida_automacao par <soquete> <n> <rodadas> [<cpu servidor> <cpu cliente>]
//                                                 both in one run: rounds of n reads and n echo
//                                                 round trips of the same frame sizes, the order
//                                                 switched every round; calls/s, the CPU and the
//                                                 context switches each end spends per call,
//                                                 min/median/max over the rounds. With two CPUs,
//                                                 the serving end (Prancheta, the echo) runs on the
//                                                 first and this process on the second, so that the
//                                                 scheduler's placement is out of the figure
#include "platform/automation/cliente_automacao.h"
#include "platform/automation/transporte_socket.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

#include <sched.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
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

// Runs process `pid` (0: this one) on one CPU only.
bool FixaCpu(pid_t pid, int cpu)
{
    cpu_set_t c;
    CPU_ZERO(&c);
    CPU_SET(cpu, &c);
    return ::sched_setaffinity(pid, sizeof c, &c) == 0;
}

bool Escreve(int fd, const char* b, size_t n)
{
    for (size_t feito = 0; feito < n;) {
        const ssize_t r = ::write(fd, b + feito, n - feito);
        if (r <= 0)
            return false;
        feito += size_t(r);
    }
    return true;
}

bool Le(int fd, char* b, size_t n)
{
    for (size_t feito = 0; feito < n;) {
        const ssize_t r = ::read(fd, b + feito, n - feito);
        if (r <= 0)
            return false;
        feito += size_t(r);
    }
    return true;
}

// A forked process that answers every `pedido` bytes with `resposta` bytes, with blocking reads and
// writes only.
struct Eco {
    int fd = -1;
    pid_t pid = -1;
    size_t pedido = 0;
    size_t resposta = 0;

    bool inicia(size_t p, size_t r, int cpu)
    {
        pedido = p;
        resposta = r;
        int par[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, par) != 0)
            return false;
        pid = ::fork();
        if (pid == 0) {
            ::close(par[0]);
            if (cpu >= 0)
                FixaCpu(0, cpu);
            std::vector<char> b(std::max(p, r));
            while (Le(par[1], b.data(), p) && Escreve(par[1], b.data(), r)) { }
            ::_exit(0);
        }
        ::close(par[1]);
        fd = par[0];
        return pid > 0;
    }
    bool ida(std::vector<char>& b) const { return Escreve(fd, b.data(), pedido) && Le(fd, b.data(), resposta); }
    ~Eco()
    {
        if (fd >= 0)
            ::close(fd);
        if (pid > 0)
            ::waitpid(pid, nullptr, 0);
    }
};

int eco(int n)
{
    Eco e;
    if (!e.inicia(40, 40, -1))
        return 1;
    std::vector<char> b(40);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i)
        if (!e.ida(b))
            return 1;
    std::printf("%.0f chamadas/s\n", n / (double(t.nsecsElapsed()) / 1e9));
    return 0;
}

struct Uso {
    double cpu = 0; // seconds, user + system
    double trocas = 0; // context switches, voluntary or not
};

// What a process has used so far: the CPU of all its threads, the context switches of its main
// thread (the one that serves).
Uso UsoProcesso(pid_t pid)
{
    Uso u;
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray s = f.readAll();
        // the fields after the command name, which may hold spaces: utime and stime are the 12th and 13th
        const QList<QByteArray> campos = s.mid(s.lastIndexOf(')') + 2).split(' ');
        if (campos.size() >= 13)
            u.cpu = (campos[11].toDouble() + campos[12].toDouble()) / double(::sysconf(_SC_CLK_TCK));
    }
    QFile st(QStringLiteral("/proc/%1/status").arg(pid));
    if (st.open(QIODevice::ReadOnly))
        for (const QByteArray& linha : st.readAll().split('\n'))
            if (linha.contains("ctxt_switches:")) // voluntary and not
                u.trocas += linha.mid(linha.indexOf(':') + 1).trimmed().toDouble();
    return u;
}

Uso UsoProprio()
{
    rusage r {};
    ::getrusage(RUSAGE_SELF, &r);
    return {double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6,
        double(r.ru_nvcsw + r.ru_nivcsw)};
}

// The process listening at `caminho`, from the credentials of a connection of its own.
pid_t ProcessoServidor(const QString& caminho)
{
    const QByteArray nativo = QFile::encodeName(caminho);
    sockaddr_un a {};
    a.sun_family = AF_UNIX;
    if (std::size_t(nativo.size()) >= sizeof a.sun_path)
        return -1;
    std::copy(nativo.begin(), nativo.end(), a.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ucred c {};
    socklen_t tamanho = sizeof c;
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0
        && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &c, &tamanho) == 0;
    ::close(fd);
    return ok ? c.pid : -1;
}

struct Rodada {
    double porSegundo = 0;
    double cpuCliente = 0; // microseconds a call
    double cpuServidor = 0;
    double trocasCliente = 0; // context switches a call
    double trocasServidor = 0;
};

// Times n calls of `uma`, with what this process and the serving one used.
template<typename Uma> Rodada Mede(int n, pid_t servidor, Uma&& uma)
{
    const Uso cliente0 = UsoProprio();
    const Uso servidor0 = UsoProcesso(servidor);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i)
        uma();
    const double s = double(t.nsecsElapsed()) / 1e9;
    const Uso cliente1 = UsoProprio();
    const Uso servidor1 = UsoProcesso(servidor);
    return {n / s, (cliente1.cpu - cliente0.cpu) * 1e6 / n, (servidor1.cpu - servidor0.cpu) * 1e6 / n,
        (cliente1.trocas - cliente0.trocas) / n, (servidor1.trocas - servidor0.trocas) / n};
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

void Resumo(const char* nome, std::vector<double> v, const char* formato)
{
    std::sort(v.begin(), v.end());
    // padded by characters, not bytes
    std::printf("%s", QString::fromUtf8(nome).leftJustified(42).toUtf8().constData());
    for (const double x : {v.front(), Mediana(v), v.back()})
        std::printf(formato, x);
    std::printf("\n");
}

int par(const QString& caminho, int n, int rodadas, int cpuServidor, int cpuCliente)
{
    auto transporte = TransporteSocket::ConectaCaminho(caminho);
    const pid_t servidor = ProcessoServidor(caminho);
    if (!transporte || servidor <= 0 || rodadas < 1) {
        std::fprintf(stderr, "sem conexão com %s\n", qPrintable(caminho));
        return 1;
    }
    // the server gets its CPUs back however this ends
    struct Devolve {
        pid_t pid;
        cpu_set_t cpus {};
        bool fixado = false;
        ~Devolve()
        {
            if (fixado)
                ::sched_setaffinity(pid, sizeof cpus, &cpus);
        }
    } devolve {servidor};
    if (cpuServidor >= 0) {
        devolve.fixado
            = ::sched_getaffinity(servidor, sizeof devolve.cpus, &devolve.cpus) == 0 && FixaCpu(servidor, cpuServidor);
        if (!devolve.fixado || !FixaCpu(0, cpuCliente)) {
            std::fprintf(stderr, "não foi possível fixar as CPUs %d e %d\n", cpuServidor, cpuCliente);
            return 1;
        }
    }
    ClienteAutomacao c(transporte);
    // the echo carries frames of the sizes this call puts on the wire, at the ids of the run
    Requisicao r;
    r.id = quint64(n);
    r.objeto = QStringLiteral("app");
    r.membro = QStringLiteral("Version");
    QByteArray pedido, resposta;
    AcrescentaRequisicao(pedido, r);
    AcrescentaResposta(resposta, Resposta::ok(r.id, c.le(r.objeto, r.membro)));
    Eco e;
    if (!e.inicia(size_t(pedido.size()), size_t(resposta.size()), cpuServidor))
        return 1;
    std::vector<char> b(size_t(std::max(pedido.size(), resposta.size())));
    std::printf("quadros de %lld e %lld bytes; %d chamadas por rodada", qlonglong(pedido.size()),
        qlonglong(resposta.size()), n);
    if (cpuServidor >= 0)
        std::printf("; servidor e eco na CPU %d, cliente na CPU %d", cpuServidor, cpuCliente);
    std::printf("\n");
    std::vector<Rodada> nossas, ecos;
    for (int i = 0; i < rodadas; ++i) {
        const auto nossa = [&] { nossas.push_back(Mede(n, servidor, [&] { c.le(r.objeto, r.membro); })); };
        const auto doEco = [&] {
            ecos.push_back(Mede(n, e.pid, [&] {
                if (!e.ida(b))
                    std::exit(1);
            }));
        };
        if (i % 2) {
            doEco();
            nossa();
        } else {
            nossa();
            doEco();
        }
        std::printf(
            "rodada %d: %.0f chamadas/s, eco %.0f/s\n", i + 1, nossas.back().porSegundo, ecos.back().porSegundo);
    }
    const auto campo = [](const std::vector<Rodada>& v, double Rodada::*m) {
        std::vector<double> r;
        for (const Rodada& x : v)
            r.push_back(x.*m);
        return r;
    };
    std::vector<double> fracao;
    for (size_t i = 0; i < nossas.size(); ++i)
        fracao.push_back(nossas[i].porSegundo / ecos[i].porSegundo);
    std::printf("min/mediana/max de %d rodadas\n", rodadas);
    Resumo("chamadas/s", campo(nossas, &Rodada::porSegundo), " %8.0f");
    Resumo("eco simples/s", campo(ecos, &Rodada::porSegundo), " %8.0f");
    Resumo("fração do eco", fracao, " %8.2f");
    Resumo("CPU µs por chamada, cliente", campo(nossas, &Rodada::cpuCliente), " %8.1f");
    Resumo("CPU µs por chamada, servidor", campo(nossas, &Rodada::cpuServidor), " %8.1f");
    Resumo("CPU µs por ida do eco, cliente", campo(ecos, &Rodada::cpuCliente), " %8.1f");
    Resumo("CPU µs por ida do eco, servidor", campo(ecos, &Rodada::cpuServidor), " %8.1f");
    Resumo("trocas de contexto por chamada, cliente", campo(nossas, &Rodada::trocasCliente), " %8.2f");
    Resumo("trocas de contexto por chamada, servidor", campo(nossas, &Rodada::trocasServidor), " %8.2f");
    Resumo("trocas por ida do eco, cliente", campo(ecos, &Rodada::trocasCliente), " %8.2f");
    Resumo("trocas por ida do eco, servidor", campo(ecos, &Rodada::trocasServidor), " %8.2f");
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
    if ((a.size() == 5 || a.size() == 7) && a[1] == QLatin1String("par"))
        return par(
            a[2], a[3].toInt(), a[4].toInt(), a.size() == 7 ? a[5].toInt() : -1, a.size() == 7 ? a[6].toInt() : -1);
    std::fputs("uso: medida_automacao chamadas <soquete> <n> | eco <n> | par <soquete> <n> <rodadas> [<cpu servidor> "
               "<cpu cliente>]\n",
        stderr);
    return 2;
}
