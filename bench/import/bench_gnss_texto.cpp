// A GNSS Solutions overview report and a user's text file of 5,000, 20,000 and 50,000 points, read and
// loaded in the wizard's grid with its method codes; the RTF rendering apart.
#include "import/leitor_gnss_solutions.h"
#include "import/leitor_texto_usuario.h"
#include "import/metodos_levantamento.h"
#include "import/modelo_pontos_importados.h"
#include "import/rtf_linhas.h"

#include "bench/import/config_texto_bench.h"
#include "bench/tamanhos_leitor.h"
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

// A line with each text at its 1-based column, as RTF text (blanks kept, a tab as \tab).
QByteArray Colunas(std::initializer_list<std::pair<int, QByteArray>> partes)
{
    // leftJustified with truncation pads or cuts the line to coluna − 1 characters before
    // appending. After "M-000001" (8 characters), column 29 pads to 28, so "Este" starts at column
    // 29. A column left of the current end would cut text.
    QByteArray l;
    for (const auto& [coluna, texto] : partes)
        l = l.leftJustified(coluna - 1, ' ', true) + texto;
    return l + "\\par\n";
}

QString Rtf(const QTemporaryDir& pasta, int n)
{
    // Fixed RTF heading and report lines that come before the point rows.
    QByteArray r
        = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fmodern Courier New;}}{\\colortbl;\\red0\\green0\\blue0;}"
          "\\uc1\\pard\\f0\\fs16 GNSS Solutions, Copyright (C) 1998-2011\\par\n"
          "Sistema de Refer\\'eancia Espacial: SIRGAS 2000 / UTM zone 23S\\par\n"
          "Tipo:\\tab Projectado\\par\ncentral_meridian\\tab 45.0000\\par\nPontos de Controlo\\par\n";
    // About 1100 bytes per point, covering the point rows and the vector rows.
    r.reserve(qsizetype(n) * 1100);
    for (int i = 0; i < n; ++i) {
        // Six-digit zero-padded names: i = 5 gives "M-000005". The vector section below reuses the
        // same names.
        const QByteArray nome = "M-" + QByteArray::number(i).rightJustified(6, '0');
        r += Colunas({{1, nome}, {29, "Este"}, {40, QByteArray::number(600000 + i * 0.25, 'f', 3)}, {55, "0.010"},
            {67, "Est\\'e1tico (Est\\'e1tico)"}});
        // Four lines per point: east, north, elevation and a description, each with its text at
        // fixed columns.
        r += Colunas({{29, "Norte"}, {40, QByteArray::number(7400000 + i * 0.5, 'f', 3)}, {55, "0.011"}});
        r += Colunas({{29, "Elv."}, {40, "815.250"}, {55, "0.020"}});
        r += Colunas({{24, "Descri\\'e7\\'e3o:"}, {35, "Marco"}});
    }
    r += "Ficheiros\\par\nVectores processados\\par\n";
    for (int i = 0; i < n; ++i) {
        const QByteArray nome = "BASE01 - M-" + QByteArray::number(i).rightJustified(6, '0');
        // The value in column 26 cycles with i % 30000, so it repeats only above 30,000 points.
        r += Colunas({{1, nome}, {26, QByteArray::number(1000 + i % 30000)}, {50, "X"}, {75, "9"}, {87, "Fixed"}});
        r += Colunas({{2, "14/07/08 10:22:05"}, {50, "Y"}});
        r += Colunas({{2, "Dura\\'e7\\'e3o:"}, {12, "00:40:00"}, {50, "Z"}});
    }
    r += "}";
    const QString caminho = pasta.filePath(QStringLiteral("visao.rtf"));
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(r);
    return caminho;
}

QString Texto(const QTemporaryDir& pasta, int n)
{
    // Semicolon-separated with a header row and CRLF line ends, matching the configuration from
    // ConfigTextoBench.
    QByteArray t = "Nome;Norte;Este;Altitude;Rms;Metodo;Descricao\r\n";
    for (int i = 0; i < n; ++i)
        t += "M-" + QByteArray::number(i).rightJustified(6, '0') + ';' + QByteArray::number(7400000 + i * 0.5, 'f', 3)
            + ';' + QByteArray::number(600000 + i * 0.25, 'f', 3) + ";812.345;0.004;LG1;Marco\r\n";
    const QString caminho = pasta.filePath(QStringLiteral("pontos.txt"));
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(t);
    return caminho;
}

// The points as the wizard shows them.
void NoAssistente(const tPontos& pontos, const char* tipo)
{
    // Loads the points into the wizard's model and assigns the method codes for the given file
    // type.
    ModeloPontosImportados modelo;
    modelo.carrega(pontos);
    modelo.atribuiMetodos(QString::fromUtf8(tipo));
    benchmark::DoNotOptimize(modelo.rowCount());
}

void BM_GnssSolutionsAteOAssistente(benchmark::State& estado)
{
    QTemporaryDir pasta;
    const QString rtf = Rtf(pasta, int(estado.range(0)));
    // Created before the loop and registered into the state after it, so it spans every iteration.
    const FaltasPagina faltas;
    for (auto _ : estado) {
        // Parsing the RTF file is timed inside the loop together with loading the wizard.
        const LeituraPontos l = LeGnssSolutions(rtf, QStringLiteral("SIRGAS2000"));
        // Any reading error or a point count other than the requested size marks the run as
        // failed.
        if (!l.erros.isEmpty() || l.pontos.size() != estado.range(0))
            estado.SkipWithError("leitura errada");
        NoAssistente(l.pontos, TiposArquivo::RtfGnss);
    }
    faltas.registra(estado);
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_GnssSolutionsAteOAssistente)->Apply(TamanhosLeitor);

void BM_RtfParaLinhas(benchmark::State& estado)
{
    QTemporaryDir pasta;
    // The file is written and read back outside the loop, so only converting the RTF bytes into
    // lines is timed.
    QFile f(Rtf(pasta, int(estado.range(0))));
    f.open(QIODevice::ReadOnly);
    const QByteArray rtf = f.readAll();
    const FaltasPagina faltas;
    for (auto _ : estado)
        benchmark::DoNotOptimize(RtfParaLinhas(rtf));
    faltas.registra(estado);
    // Counted in bytes, since this step works on the raw RTF rather than on points.
    estado.SetBytesProcessed(estado.iterations() * rtf.size());
}
BENCHMARK(BM_RtfParaLinhas)->Apply(TamanhosLeitor);

void BM_TextoUsuarioAteOAssistente(benchmark::State& estado)
{
    QTemporaryDir pasta;
    const QString texto = Texto(pasta, int(estado.range(0)));
    const ConfigTxtUsuario c = ConfigTextoBench();
    const FaltasPagina faltas;
    for (auto _ : estado) { // as the text page does: the file into the table the wizard's model takes over
        TabelaPontos pontos;
        // Fills the pontos table directly; the count is checked on that table rather than on the
        // result.
        const LeituraPontos l = LeTxtUsuario(texto, c, QStringLiteral("-45"), QStringLiteral("SIRGAS2000"), pontos);
        if (!l.erros.isEmpty() || pontos.size() != estado.range(0))
            estado.SkipWithError("leitura errada");
        ModeloPontosImportados modelo;
        // The table is moved into the model, so the model takes it over rather than having it
        // copied.
        modelo.carrega(std::move(pontos));
        // Checks the loaded points against the "45° W" zone, as the text page does after loading.
        benchmark::DoNotOptimize(modelo.avisoOutroFuso(QStringLiteral("45° W")));
    }
    faltas.registra(estado);
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_TextoUsuarioAteOAssistente)->Apply(TamanhosLeitor);

} // namespace
