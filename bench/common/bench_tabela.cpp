// Table files of 200,000 rows x 22 columns: reading and writing against a plain read of the bytes.
#include "bench/medida/geradores.h"
#include "common/grade_texto.h"
#include "common/tabela_arquivo.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{
// The column count that each freshly created grid is built with.
constexpr int kColunas = kColunasTabela;

// Writes the large table once to a temporary file and keeps its size in bytes for the MB/s
// counters.
struct Arquivo {
    QTemporaryDir dir;
    QString caminho;
    double bytes = 0;
    Arquivo()
    {
        caminho = dir.filePath("grande.tbp");
        GradeTexto g = TabelaGrande();
        SalvaTabela(g, caminho);
        bytes = static_cast<double>(QFileInfo(caminho).size());
    }
};

// Built on the first call, before any timed loop, and shared by all three benchmarks.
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
        // Reads all bytes with no parsing, as a baseline for the loading speed.
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll());
    }
    st.counters["MB/s"] = benchmark::Counter(a.bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CarregaTabela(benchmark::State& st)
{
    auto& a = arquivo();
    for (auto _ : st) {
        // A new grid each iteration, so every load starts empty.
        GradeTexto g(kColunas);
        CarregaTabela(g, a.caminho);
        benchmark::DoNotOptimize(g.linhas());
    }
    st.counters["MB/s"] = benchmark::Counter(a.bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SalvaTabela(benchmark::State& st)
{
    auto& a = arquivo();
    // The table is built outside the loop. Every iteration overwrites copia.tbp, and the rate uses
    // the byte size of grande.tbp.
    GradeTexto g = TabelaGrande();
    const QString destino = a.dir.filePath("copia.tbp");
    for (auto _ : st)
        SalvaTabela(g, destino);
    st.counters["MB/s"] = benchmark::Counter(a.bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
} // namespace

BENCHMARK(BM_LeituraSimples)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarregaTabela)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalvaTabela)->Unit(benchmark::kMillisecond);
