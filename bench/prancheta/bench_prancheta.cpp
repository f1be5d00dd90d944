// DXF load/save of a survey drawing, and automation calls per second over the socket.
#include "bench/medida/geradores.h"
#include "platform/automation/cliente_automacao.h"
#include "platform/automation/transporte_socket.h"
#include "prancheta/dxf/escrita_dxf.h"
#include "prancheta/dxf/leitura_dxf.h"
#include "prancheta/engine/documento.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>

namespace
{

// The pontos/s counter in BM_GravaDxf100kPontos counts this many points per iteration.
constexpr int kPontos = kPontosDesenho;

// A function-local static, built on the first call and then shared, so building the drawing stays
// out of every timed loop.
const Documento& Desenho()
{
    static const Documento d = DesenhoPontos();
    return d;
}

// One directory for the whole process. QTemporaryDir removes it and the files in it when it is
// destroyed at exit.
QTemporaryDir& Pasta()
{
    static QTemporaryDir dir;
    return dir;
}

// The file is written only on the first call and later calls return the same path. TempoEzdxf and
// BM_LeDxf100kPontos read these same bytes.
QString ArquivoPontos()
{
    static const QString arquivo = [] {
        const QString a = Pasta().filePath(QStringLiteral("pontos.dxf"));
        GravaDxf(Desenho(), a);
        return a;
    }();
    return arquivo;
}

// Seconds ezdxf takes to read the same file warm: the fastest of three reads after a first one in
// the same process, as our reads here are (0 when it is not installed). Cold whole processes are
// compared by bench/medida/mede.py.
double TempoEzdxf()
{
    // The lambda runs once, so Python is started at most once per process however many times the
    // benchmarks run.
    static const double tempo = [] {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
                QStringLiteral("import sys,time,ezdxf\nezdxf.readfile(sys.argv[1])\nm=None\n"
                               "for i in range(3):\n t=time.perf_counter()\n ezdxf.readfile(sys.argv[1])\n"
                               " d=time.perf_counter()-t\n m=d if m is None else min(m,d)\nprint(m)"),
                ArquivoPontos()});
        // Waits up to 600,000 ms. A failed start, a timeout or a nonzero exit (ezdxf missing) all
        // give 0.
        if (!p.waitForFinished(600000) || p.exitCode() != 0)
            return 0.0;
        // Output that does not parse also becomes 0, which the read benchmark treats as "ezdxf
        // absent".
        return p.readAllStandardOutput().trimmed().toDouble();
    }();
    return tempo;
}

void BM_GravaDxf100kPontos(benchmark::State& state)
{
    const Documento& d = Desenho();
    // Each iteration overwrites this one file. It is separate from pontos.dxf, so the file the
    // read benchmark uses is never changed.
    const QString arquivo = Pasta().filePath(QStringLiteral("grava.dxf"));
    for (auto _ : state)
        GravaDxf(d, arquivo);
    // kIsIterationInvariantRate multiplies kPontos by the iteration count and divides by the
    // elapsed time. Three iterations taking 1.5 s in all show 2·kPontos points per second.
    state.counters["pontos/s"] = benchmark::Counter(double(kPontos), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GravaDxf100kPontos)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LeDxf100kPontos(benchmark::State& state)
{
    const QString arquivo = ArquivoPontos();
    const double ezdxf = TempoEzdxf();
    LeDxf(arquivo); // a first read, as ezdxf had
    QElapsedTimer t;
    // 0 means no sample yet: the first iteration takes its time and later ones keep the minimum.
    // Times of 0.42, 0.38 and 0.40 s leave 0.38.
    double melhor = 0;
    for (auto _ : state) {
        t.start();
        auto d = LeDxf(arquivo);
        const double s = double(t.nsecsElapsed()) / 1e9;
        melhor = melhor == 0 ? s : std::min(melhor, s);
        benchmark::DoNotOptimize(d->quantidade());
    }
    state.counters["ezdxf_quente_s"] = ezdxf;
    // Example: ezdxf at 2.0 s and a best time of 0.25 s give 8. Without ezdxf the ratio is 0.
    state.counters["vezes_mais_rapido_quente"] = ezdxf > 0 ? ezdxf / melhor : 0;
}
BENCHMARK(BM_LeDxf100kPontos)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LeituraDePropriedadePeloSoquete(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("cad.sock"));
    QProcess prancheta;
    prancheta.setProgram(QStringLiteral(PRANCHETA_EXECUTAVEL));
    prancheta.setArguments({QStringLiteral("--soquete"), caminho});
    // Runs in the child before exec. If the benchmark process dies, the kernel sends SIGKILL to
    // the child, so no server is left running.
    prancheta.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    prancheta.start();
    QElapsedTimer t;
    t.start();
    // Waits in 100 ms steps, for up to 10 s, for the child to print "pronta". A timeout still
    // falls through, and the connection attempt below decides what happens.
    while (t.elapsed() < 10000 && !prancheta.readAllStandardOutput().contains("pronta"))
        prancheta.waitForReadyRead(100);
    auto transporte = TransporteSocket::ConectaCaminho(caminho);
    if (!transporte) {
        state.SkipWithError("Prancheta não iniciou");
        return;
    }
    ClienteAutomacao c(transporte);
    for (auto _ : state)
        benchmark::DoNotOptimize(c.le(QStringLiteral("app"), QStringLiteral("Version")));
    // kIsRate divides the iteration count by the elapsed seconds, which are real time because of
    // UseRealTime: 50,000 calls in 2.5 s show 20,000 calls per second.
    state.counters["chamadas/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // The child is killed and reaped before dir, which was declared earlier, is destroyed along
    // with the socket path.
    prancheta.kill();
    prancheta.waitForFinished(5000);
}
BENCHMARK(BM_LeituraDePropriedadePeloSoquete)->Unit(benchmark::kMicrosecond)->Iterations(50000)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
