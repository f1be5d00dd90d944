// DXF load/save of a survey drawing, and automation calls per second over the socket.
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

#include <csignal>
#include <sys/prctl.h>

namespace
{

constexpr int kPontos = 100000;

// 100,000 vertex points, each with its 14-group extended data.
const Documento& DesenhoPontos()
{
    static const Documento d = [] {
        Documento doc;
        doc.adicionaLayer(QStringLiteral("Ponto"));
        for (int i = 0; i < kPontos; ++i) {
            const QString nome = QStringLiteral("ABC-M-%1").arg(i, 5, 10, QLatin1Char('0'));
            doc.registraAplicacao(nome);
            Entidade e;
            e.tipo = TipoEntidade::Ponto;
            e.layer = QStringLiteral("Ponto");
            e.p0 = {500000 + i * 0.37, 7500000 + (i % 977) * 1.13, 0};
            e.xdata.define({nome,
                {{1000, QStringLiteral("812.3000")}, {1000, QStringLiteral("Marco de concreto")},
                    {1000, QStringLiteral("CST - LEICA GEO OFFICE - Arquivo: rel.cst")}, {1000, QStringLiteral("M1")},
                    {1000, QStringLiteral("0.012")}, {1000, QStringLiteral("0.015")}, {1000, QStringLiteral("0.030")},
                    {1000, QStringLiteral("LT1")}, {1000, QStringLiteral("12/03/2024")}, {1000, QStringLiteral("RBMC")},
                    {1000, QStringLiteral("SIRGAS2000")}, {1000, QStringLiteral("-45")}, {1000, QString()}}});
            doc.adiciona(e);
        }
        return doc;
    }();
    return d;
}

QTemporaryDir& Pasta()
{
    static QTemporaryDir dir;
    return dir;
}

QString ArquivoPontos()
{
    static const QString arquivo = [] {
        const QString a = Pasta().filePath(QStringLiteral("pontos.dxf"));
        GravaDxf(DesenhoPontos(), a);
        return a;
    }();
    return arquivo;
}

// Seconds ezdxf takes to read the same file (0 when it is not installed).
double TempoEzdxf()
{
    static const double tempo = [] {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
                QStringLiteral("import sys,time,ezdxf\nt=time.perf_counter()\nezdxf.readfile(sys.argv[1])\n"
                               "print(time.perf_counter()-t)"),
                ArquivoPontos()});
        if (!p.waitForFinished(600000) || p.exitCode() != 0)
            return 0.0;
        return p.readAllStandardOutput().trimmed().toDouble();
    }();
    return tempo;
}

void BM_GravaDxf100kPontos(benchmark::State& state)
{
    const Documento& d = DesenhoPontos();
    const QString arquivo = Pasta().filePath(QStringLiteral("grava.dxf"));
    for (auto _ : state)
        GravaDxf(d, arquivo);
    state.counters["pontos/s"] = benchmark::Counter(double(kPontos), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GravaDxf100kPontos)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LeDxf100kPontos(benchmark::State& state)
{
    const QString arquivo = ArquivoPontos();
    const double ezdxf = TempoEzdxf();
    QElapsedTimer t;
    qint64 total = 0;
    for (auto _ : state) {
        t.start();
        auto d = LeDxf(arquivo);
        total += t.nsecsElapsed();
        benchmark::DoNotOptimize(d->quantidade());
    }
    const double nosso = double(total) / 1e9 / double(state.iterations());
    state.counters["ezdxf_s"] = ezdxf;
    state.counters["vezes_mais_rapido"] = ezdxf > 0 ? ezdxf / nosso : 0;
}
BENCHMARK(BM_LeDxf100kPontos)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LeituraDePropriedadePeloSoquete(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("cad.sock"));
    QProcess prancheta;
    prancheta.setProgram(QStringLiteral(PRANCHETA_EXECUTAVEL));
    prancheta.setArguments({QStringLiteral("--soquete"), caminho});
    prancheta.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    prancheta.start();
    QElapsedTimer t;
    t.start();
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
    state.counters["chamadas/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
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
