// A Topcon Tools dump of 5,000, 20,000 and 50,000 points (with an observation and an occupation each):
// read up to the wizard, and through the wizard's coding to the point file.
#include "import/leitor_topcon.h"
#include "import/metodos_levantamento.h"
#include "import/modelo_pontos_importados.h"

#include "bench/tamanhos_leitor.h"
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

// Appends one named cell to the dump. The label and the value are inserted as given.
void Celula(QByteArray& s, const char* rotulo, const QByteArray& valor)
{
    s += "        <Cell Name=\"";
    s += rotulo;
    s += "\">" + valor + "</Cell>\r\n";
}

// Writes three tabs of n lines each: GPS observations from BASE1, GPS occupations and points, all
// keyed by the same names. Numbers use a comma as the decimal separator, as in "812,345". For i =
// 42 the distance is 1000 + 42 = "1042,125" and the duration is 10 + 42 % 40 = "00:12:00". Minutes
// always stay between 10 and 49.
QString Dump(const QTemporaryDir& pasta, int n)
{
    QByteArray s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TopconToolsDump>\r\n"
                   "  <Property Name=\"Datum\">SIRGAS 2000</Property>\r\n  <Tab Name=\"GPS Obs\">\r\n";
    // Names are padded to six digits, so i = 42 becomes "M-000042". The names then sort in the
    // same order as i up to 999999.
    auto nome = [](int i) { return "M-" + QByteArray::number(i).rightJustified(6, '0'); };
    for (int i = 0; i < n; ++i) {
        s += "      <Line>\r\n";
        Celula(s, "Point From", "BASE1");
        Celula(s, "Point To", nome(i));
        Celula(s, "Solution Type", "Fixed");
        Celula(s, "GPS Satellites", "10");
        Celula(s, "Method", "Static");
        Celula(s, "Distance (m)", QByteArray::number(1000 + i % 30000) + ",125");
        Celula(s, "Duration", "00:" + QByteArray::number(10 + i % 40) + ":00");
        Celula(s, "Start Time", "12/03/2024 10:15:00");
        s += "      </Line>\r\n";
    }
    // The occupation of each point repeats its name and base, but with "Float" and 9 satellites
    // where the observation says "Fixed" and 10. The reader is therefore given two differing
    // records for every point.
    s += "  </Tab>\r\n  <Tab Name=\"GPS Occupations\">\r\n";
    for (int i = 0; i < n; ++i) {
        s += "      <Line>\r\n";
        Celula(s, "Point Name", nome(i));
        Celula(s, "Point From", "BASE1");
        Celula(s, "Solution Type", "Float");
        Celula(s, "GPS Satellites", "9");
        s += "      </Line>\r\n";
    }
    s += "  </Tab>\r\n  <Tab Name=\"Points\">\r\n";
    for (int i = 0; i < n; ++i) {
        s += "      <Line>\r\n";
        Celula(s, "Name", nome(i));
        // Coordinates are written with three decimals and a comma. For i = 42 the northing is
        // 7400000 + 21 = "7400021,000" and the easting is 600000 + 10.5 = "600010,500".
        Celula(s, "Grid Northing (m)", QByteArray::number(7400000 + i * 0.5, 'f', 3).replace('.', ','));
        Celula(s, "Grid Easting (m)", QByteArray::number(600000 + i * 0.25, 'f', 3).replace('.', ','));
        Celula(s, "Ell.Height (m)", "812,345");
        Celula(s, "Std Dev n (m)", "0,004");
        Celula(s, "Std Dev e (m)", "0,003");
        Celula(s, "Std Dev u (m)", "0,009");
        Celula(s, "Code", "Marco");
        Celula(s, "Control", "None");
        // Every point has the same longitude text.
        Celula(s, "Longitude", "-45°10'12,5\"");
        s += "      </Line>\r\n";
    }
    // An empty Layers tab closes the dump after the three filled tabs.
    s += "  </Tab>\r\n  <Tab Name=\"Layers\"/>\r\n</TopconToolsDump>\r\n";
    const QString caminho = pasta.filePath(QStringLiteral("dump.xml"));
    QFile f(caminho);
    // The benchmark aborts if the dump cannot be written in full.
    if (!f.open(QIODevice::WriteOnly) || f.write(s) != s.size())
        throw std::runtime_error("não foi possível gravar o dump");
    return caminho;
}

// What the wizard starts from: the points read and coded.
void BM_TopconAteOAssistente(benchmark::State& estado)
{
    // The dump is generated once per benchmark run, outside the timed loop, and deleted along with
    // the folder when the function returns.
    QTemporaryDir pasta;
    const QString dump = Dump(pasta, int(estado.range(0)));
    const QString tipo = QString::fromUtf8(TiposArquivo::XmlTopcon);
    const FaltasPagina faltas;
    for (auto _ : estado) {
        LeituraPontos leitura = LeTopconXml(dump);
        // Only the point count is checked here, not the data in the points.
        if (leitura.pontos.size() != estado.range(0))
            estado.SkipWithError("pontos faltando");
        ModeloPontosImportados modelo;
        modelo.carrega(leitura.pontos);
        // DoNotOptimize keeps the result of the coding step, so that step stays inside the
        // measured time.
        benchmark::DoNotOptimize(modelo.atribuiMetodos(tipo));
    }
    faltas.registra(estado);
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_TopconAteOAssistente)->Apply(TamanhosLeitor);

// The reading alone.
void BM_LeTopconXml(benchmark::State& estado)
{
    QTemporaryDir pasta;
    const QString dump = Dump(pasta, int(estado.range(0)));
    const FaltasPagina faltas;
    for (auto _ : estado)
        benchmark::DoNotOptimize(LeTopconXml(dump));
    faltas.registra(estado);
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_LeTopconXml)->Apply(TamanhosLeitor);

void BM_TopconParaArquivoXyz(benchmark::State& estado)
{
    QTemporaryDir pasta;
    const QString dump = Dump(pasta, int(estado.range(0)));
    const QString tipo = QString::fromUtf8(TiposArquivo::XmlTopcon);
    const FaltasPagina faltas;
    for (auto _ : estado) {
        LeituraPontos leitura = LeTopconXml(dump);
        ModeloPontosImportados modelo;
        modelo.carrega(leitura.pontos);
        modelo.atribuiMetodos(tipo);
        // Each iteration overwrites the same point file in the temporary folder.
        GravaXyz(modelo.pontos(tipo, dump), ArquivoXyz(dump));
    }
    faltas.registra(estado);
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_TopconParaArquivoXyz)->Apply(TamanhosLeitor);

} // namespace
