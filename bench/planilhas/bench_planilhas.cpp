// The cartographic data workbook of an area of 1,000 and 10,000 vertices: filled from the
// template and written as .xlsx bytes. The time should grow about linearly.
#include "documents/planilhas/planilha_dados_cartograficos.h"

#include <benchmark/benchmark.h>

namespace
{

const QString kModelo = QStringLiteral(KELDARA_FIXTURES "/planilhas/modelo_dados_cartograficos.xlsx");

ModeloProjeto Projeto(int vertices)
{
    ModeloProjeto m;
    tArea& pg = m.Areas[0];
    pg.Tipo = PerimetroGeral;
    pg.Area = QStringLiteral("123456.789");
    for (int i = 1; i <= vertices; ++i) {
        tLinhaPlanilha l;
        l.Sequencia = QString::number(i);
        l.Vertice = QStringLiteral("ABC-M-%1").arg(i, 5, 10, QChar(u'0'));
        l.Longitude = QStringLiteral(" 47°55'10.12345\" W");
        l.Latitude = QStringLiteral(" 15°47'12.34567\" S");
        l.Altitude = QStringLiteral("1034.5678");
        l.RmsLongitude = l.RmsLatitude = l.RmsAltitude = QStringLiteral("0.0123");
        l.Metodo = QStringLiteral("PG1");
        l.TipoDivisa = QStringLiteral("LA1");
        l.Confrontante = QStringLiteral("Estrada municipal");
        pg.Linhas.append(l);
    }
    return m;
}

void PreencheEGrava(benchmark::State& estado)
{
    const ModeloProjeto projeto = Projeto(int(estado.range(0)));
    for (auto _ : estado) {
        PlanilhaGerada g = GeraPlanilhaDadosCartograficos(projeto, 0, kModelo, OpcoesPlanilhas {});
        benchmark::DoNotOptimize(g.pasta.bytesXlsx().size());
    }
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}

BENCHMARK(PreencheEGrava)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
