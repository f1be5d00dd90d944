// Saving and loading a project of 50 areas × 2,000 vertex rows, beside a plain read of the file.
#include "bench/medida/geradores.h"
#include "common/arquivo_texto.h"
#include "projeto/arquivo_projeto.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

// Member order matters here: dir is built before caminho's initialiser calls its filePath, and the
// constructor body writes the file only after both exist.
struct Arquivo {
    QTemporaryDir dir;
    QString caminho = dir.filePath(QStringLiteral("Fazenda Grande.prg"));
    Arquivo() { GravaProjeto(ProjetoGrande(), caminho); }
};

// The first call writes the project. Each benchmark calls this before its loop so that the write
// falls outside the timed time.
Arquivo& arquivo()
{
    static Arquivo a;
    return a;
}

void BM_GravaProjeto(benchmark::State& state)
{
    // The model is built outside the loop. Every iteration overwrites the same p.prg.
    const ModeloProjeto m = ProjetoGrande();
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("p.prg"));
    for (auto _ : state)
        GravaProjeto(m, caminho);
}
BENCHMARK(BM_GravaProjeto)->Unit(benchmark::kMillisecond);

void BM_LeProjeto(benchmark::State& state)
{
    arquivo();
    for (auto _ : state) {
        ModeloProjeto m = LeProjeto(arquivo().caminho);
        benchmark::DoNotOptimize(m.Areas.size());
    }
}
BENCHMARK(BM_LeProjeto)->Unit(benchmark::kMillisecond);

// Bytes only.
void BM_LeituraSimples(benchmark::State& state)
{
    arquivo();
    for (auto _ : state) {
        QFile f(arquivo().caminho);
        f.open(QIODevice::ReadOnly);
        QByteArray b = f.readAll();
        benchmark::DoNotOptimize(b.size());
    }
    // The size is read after the loop through a separate QFile, so it does not add to the timed
    // reads.
    state.counters["bytes"] = static_cast<double>(QFile(arquivo().caminho).size());
}
BENCHMARK(BM_LeituraSimples)->Unit(benchmark::kMillisecond);

// Bytes decoded from Windows-1252 and split into lines.
void BM_LeLinhasArquivo(benchmark::State& state)
{
    arquivo();
    for (auto _ : state) {
        QStringList l = LeLinhasArquivo(arquivo().caminho);
        benchmark::DoNotOptimize(l.size());
    }
}
BENCHMARK(BM_LeLinhasArquivo)->Unit(benchmark::kMillisecond);

} // namespace
