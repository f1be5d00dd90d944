// Table files of 200,000 rows x 22 columns: reading and writing against a plain read of the bytes.
#include "common/grade_texto.h"
#include "common/tabela_arquivo.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{
constexpr int kLinhas = 200000;
constexpr int kColunas = 22;

GradeTexto gradeGrande()
{
    GradeTexto g(kColunas, kLinhas + 1);
    for (int c = 0; c < kColunas; ++c)
        g.defineTexto(0, c, QStringLiteral("Coluna %1").arg(c));
    for (int l = 1; l <= kLinhas; ++l) {
        g.defineTexto(l, 0, QString::number(l));
        g.defineTexto(l, 1, QStringLiteral("ABC-M-%1").arg(l, 4, 36, QLatin1Char('0')).toUpper());
        for (int c = 2; c < kColunas; ++c)
            g.defineTexto(l, c, QStringLiteral("%1.%2 São").arg(7000000 + l).arg(c * 7));
    }
    return g;
}

struct Arquivo {
    QTemporaryDir dir;
    QString caminho;
    double bytes = 0;
    Arquivo()
    {
        caminho = dir.filePath("grande.tbp");
        GradeTexto g = gradeGrande();
        SalvaTabela(g, caminho);
        bytes = static_cast<double>(QFileInfo(caminho).size());
    }
};

Arquivo& arquivo()
{
    static Arquivo a;
    return a;
}

void BM_LeituraSimples(benchmark::State& st)
{
    auto& a = arquivo();
    for (auto _ : st) {
        QFile f(a.caminho);
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll());
    }
    st.counters["MB/s"] = benchmark::Counter(a.bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CarregaTabela(benchmark::State& st)
{
    auto& a = arquivo();
    for (auto _ : st) {
        GradeTexto g(kColunas);
        CarregaTabela(g, a.caminho);
        benchmark::DoNotOptimize(g.linhas());
    }
    st.counters["MB/s"] = benchmark::Counter(a.bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SalvaTabela(benchmark::State& st)
{
    auto& a = arquivo();
    GradeTexto g = gradeGrande();
    const QString destino = a.dir.filePath("copia.tbp");
    for (auto _ : st)
        SalvaTabela(g, destino);
    st.counters["MB/s"] = benchmark::Counter(a.bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
} // namespace

BENCHMARK(BM_LeituraSimples)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarregaTabela)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalvaTabela)->Unit(benchmark::kMillisecond);
