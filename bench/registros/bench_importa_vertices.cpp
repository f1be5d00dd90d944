// 10,000 vertices of a text file imported into a used-codes table of 100,000 rows: every name
// looked up once, the table renumbered and its file rewritten once.
#include "common/arquivo_texto.h"
#include "registros/importa_vertices_utilizados.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

// Ten-character codes: the prefix and two digits as credential code, 9,000 sequences each.
QString Codigo(const QString& prefixo, int i)
{
    return QStringLiteral("%1%2-M-%3")
        .arg(prefixo)
        .arg(i / 9000, 2, 10, QLatin1Char('0'))
        .arg(i % 9000 + 1, 4, 10, QLatin1Char('0'));
}

void BM_ImportaTxtTabExistente(benchmark::State& st)
{
    const int existentes = static_cast<int>(st.range(0));
    const int novos = static_cast<int>(st.range(1));
    QTemporaryDir dir;
    GradeTexto tabela(12, existentes + 1);
    for (int l = 1; l <= existentes; ++l)
        tabela.defineLinha(l,
            {QString::number(l), Codigo(QStringLiteral("A"), l - 1), "7400000.0000", "350000.0000", "LG1", "OBRA",
                "45° W", "800.0000", "0.01", "0.01", "0.02", QString::number(l % 9000 + 1)});
    QStringList linhas {QStringLiteral("nome;norte;este;altitude")};
    for (int i = 0; i < novos; ++i)
        linhas << Codigo(QStringLiteral("B"), i) + QStringLiteral(";7400%1.123;350%1.456;812.3").arg(i % 1000);
    ImportacaoTxt imp;
    imp.arquivo = dir.filePath(QStringLiteral("vertices.txt"));
    GravaLinhasArquivo(imp.arquivo, linhas);
    imp.separador = u';';
    imp.ordens = QStringList {"1", "2", "", "3", "", "4", "", "", "", ""};
    imp.metodo = QStringLiteral("LG1");
    imp.meridiano = QStringLiteral("45° W");
    const QString arquivoTabela = dir.filePath(QStringLiteral("TabelaVerticesUtilizados.tbp"));
    int adicionados = 0;
    for (auto _ : st) {
        st.PauseTiming();
        GradeTexto g = tabela;
        st.ResumeTiming();
        adicionados = ImportaTxtTabExistente(imp, g, arquivoTabela).adicionados;
    }
    st.counters["adicionados"] = adicionados;
}

} // namespace

BENCHMARK(BM_ImportaTxtTabExistente)->Args({100000, 10000})->Unit(benchmark::kMillisecond)->Iterations(5);
