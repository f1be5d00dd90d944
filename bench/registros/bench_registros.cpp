// One record applied to a persons table of 10,000 and 50,000 rows: load, apply, rewrite.
#include "common/tabela_arquivo.h"
#include "registros/registro.h"
#include "registros/tabelas_compartilhadas.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

// One directory holds the source tables, and KELDARA_DIR points at it as well.
QTemporaryDir& base()
{
    static QTemporaryDir dir;
    return dir;
}

QString tabela(int linhas)
{
    const QString caminho = base().filePath(QStringLiteral("pessoas_%1.tbp").arg(linhas));
    // A table already written is reused, so each size is generated once per process however many
    // times the benchmark is set up.
    if (QFile::exists(caminho))
        return caminho;
    // Row 0 plus the given number of rows, 22 columns each. The fourth field varies in its first
    // three digits: l = 1234 gives "234.444.777-35".
    GradeTexto g(22, linhas + 1);
    for (int l = 1; l <= linhas; ++l) {
        g.defineLinha(l,
            {QString::number(l), "0", QStringLiteral("Pessoa número %1").arg(l),
                QStringLiteral("%1.444.777-35").arg(l % 1000, 3, 10, QLatin1Char('0')), "  .   .   /    -  ", "123",
                "SSP/MT", "", "   .   .   -  ", "", "", "1", "Rua das Flores, 100", "Cuiabá", "78.000-000",
                "65 3333-4444", "pessoa@exemplo.com.br", "", "   .   .   -  ", "", "", "10"});
    }
    SalvaTabela(g, caminho);
    return caminho;
}

void BM_AplicaPessoa(benchmark::State& st)
{
    const int linhas = static_cast<int>(st.range(0));
    const QString origem = tabela(linhas);
    // Set before RegistroPessoas() is called and before any Registro is built.
    qputenv("KELDARA_DIR", base().path().toUtf8());
    DescricaoRegistro d = RegistroPessoas();
    // Each size writes its own output name, so the 10,000-row and 50,000-row runs never share a
    // file. The source table is only loaded, never written.
    d.arquivoTabela = QStringLiteral("saida_%1.tbp").arg(linhas);
    for (auto _ : st) {
        GradeTexto g;
        // The Registro is bound to an empty grid and the table is then loaded into that grid, so
        // loading counts in the timed time of each iteration.
        Registro r(d, g);
        CarregaTabela(g, origem);
        r.seleciona(1);
        r.adiciona();
        r.aplica({{1, "0"}, {2, "Nova Pessoa"}, {3, "529.982.247-25"}});
        benchmark::DoNotOptimize(g.linhas());
    }
    st.counters["linhas"] = linhas;
}

} // namespace

BENCHMARK(BM_AplicaPessoa)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
