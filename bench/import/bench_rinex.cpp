// A delivery folder of 5,000 files in 200 folders (an observation, navigation and met file per
// occupation) searched and linked to the vertex rows of the areas; with renaming, the folder is
// rebuilt before each run.
#include "import/rinex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

// There are 200 folders of 25 files, 5,000 files in all.
constexpr int kPastas = 200;
// Integer division gives 25 / 3 = 8 occupations per folder, or 24 files, and the report makes the
// 25th.
constexpr int kArquivosPorPasta = 25; // 8 occupations of 3 files, and a report

// Builds an observation file whose header labels start at column 61. Each text is padded to 60
// characters, and longer text would push its label right. After the header come 40 identical
// epochs.
QByteArray Observacao(const QString& marcador)
{
    const auto linha
        = [](const QByteArray& texto, const char* rotulo) { return texto.leftJustified(60, ' ') + rotulo + '\n'; };
    QByteArray b = linha("     2.11           OBSERVATION DATA    M (MIXED)", "RINEX VERSION / TYPE");
    b += linha("teqc  2019Feb25     UNAVCO              20180114 00:00:00UTC", "PGM / RUN BY / DATE");
    b += linha(marcador.toLatin1(), "MARKER NAME");
    for (int i = 0; i < 20; ++i)
        b += linha("        1        1", "WAVELENGTH FACT L1/2");
    b += linha("", "END OF HEADER");
    for (int i = 0; i < 40; ++i)
        b += " 18  1 14  0  0  0.0000000  0  9G05G07G08G09G13G28G30R03R04\n"
             "  22178540.516 8 116548573.98748  90814520.84745  22178541.359 6\n";
    return b;
}

// Holds the temporary delivery and the single area whose rows are to be linked. The area's rows
// are rebuilt together with the files by monta.
struct Entrega {
    QTemporaryDir dir;
    QString gnss() const { return dir.path() + QStringLiteral("/3-Arquivos_GNSS"); }
    tAreas areas;

    // Spreads 200 rover folders over C0 to C5 by p % 6, with 8 occupations each, for 1,600 markers
    // from P0000 to P1599. Marker P0042 gets the files P00420140.18o, n and m, and a row for
    // vertex ABC-M-0043 whose original name is P0042.
    void monta()
    {
        // The old tree is removed first, so files renamed by an earlier run never remain next to
        // the fresh ones.
        QDir(gnss()).removeRecursively();
        // The area is reset to a single empty one, so its rows don't pile up over repeated
        // rebuilds.
        areas = tAreas(1);
        int n = 0;
        for (int p = 0; p < kPastas; ++p) {
            const QString pasta = gnss() + QStringLiteral("/C%1/rover%2/").arg(p % 6).arg(p);
            QDir().mkpath(pasta);
            for (int k = 0; k < kArquivosPorPasta / 3; ++k, ++n) {
                const QString marcador = QStringLiteral("P%1").arg(n, 4, 10, QLatin1Char('0'));
                const QString base = pasta + marcador + QStringLiteral("0140.18");
                grava(base + u'o', Observacao(marcador));
                grava(base + u'n', "navegação");
                grava(base + u'm', "meteorologia");
                tLinhaPlanilha l;
                l.Vertice = QStringLiteral("ABC-M-%1").arg(n + 1, 4, 10, QLatin1Char('0'));
                l.NomeOriginal = marcador;
                l.Metodo = QStringLiteral("LG1");
                areas[0].Linhas.append(l);
            }
            grava(pasta + QStringLiteral("relatorio.txt"), "processamento");
        }
    }
    // A file that cannot be opened is skipped without an error.
    static void grava(const QString& caminho, const QByteArray& bytes)
    {
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
};

void BM_AssociaRinex(benchmark::State& st)
{
    // An argument of 1 turns renaming on. Renaming changes the delivery, so the tree is rebuilt
    // untimed before every iteration.
    const bool renomear = st.range(0) != 0;
    Entrega e;
    e.monta();
    int ligados = 0;
    for (auto _ : st) {
        if (renomear) {
            st.PauseTiming();
            e.monta();
            st.ResumeTiming();
        }
        AmbienteRinex ambiente;
        ambiente.limite = e.dir.path();
        ambiente.renomear = renomear;
        // AssociaRinex works on a copy, so every iteration starts from rows that have no RINEX
        // file set.
        tAreas areas = e.areas;
        const tTabelasRinex tabela = AssociaRinex(areas, e.gnss(), {}, true, true, ambiente);
        ligados = 0;
        // Counts the rows that got a file. Only the last iteration's count is kept for the
        // "ligados" counter.
        for (const tLinhaPlanilha& l : areas[0].Linhas)
            ligados += !l.ArquivoRinex.isEmpty();
        benchmark::DoNotOptimize(tabela.size());
    }
    st.counters["arquivos"] = kPastas * kArquivosPorPasta;
    st.counters["ligados"] = ligados;
}

} // namespace

// Runs once without renaming and once with it, reported in milliseconds. A fixed 5 iterations caps
// the cost of the rebuilds.
BENCHMARK(BM_AssociaRinex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
