// An EZSurv project of 5,000, 20,000 and 50,000 sites, each with its occupation and baseline, the bases
// after their rovers: read (projected, times in UTC) up to the wizard, and on to the point file.
#include "import/leitor_ezsurv.h"
#include "import/metodos_levantamento.h"
#include "import/modelo_pontos_importados.h"

#include "bench/tamanhos_leitor.h"
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

// One set of project settings goes to every read in this file, so all three benchmarks parse the
// same projected coordinates.
const ProjetoGeodesico Projeto {0, QStringLiteral("45° W")};

// Builds a project of n sites in the given folder. Site k has occupation O-k, which references S-k
// and spans GPS seconds 100000+k to 101800+k of week 2300, so each occupation lasts 1800 s.
// Latitude falls and longitude rises by 1e-5 degree per site. The file is always named
// obra.spr.xml, so every call in the same folder overwrites the last.
QString Arquivo(const QTemporaryDir& pasta, int n)
{
    QByteArray s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Project>\r\n"
                   "  <Engine Name=\"GTR Processor\" Version=\"2.9\"/>\r\n  <SiteOccupations>\r\n";
    for (int i = 0; i < n; ++i) {
        const QByteArray k = QByteArray::number(i);
        s += "    <SiteOccupation>\r\n      <ReferenceSite Uid=\"{S-" + k + "}\"/>\r\n      <Id Uid=\"{O-" + k
            + "}\"/>\r\n      <StartTime GPSWeek=\"2300\" GPSSecond=\"" + QByteArray::number(100000 + i)
            + "\"/>\r\n      <EndTime GPSWeek=\"2300\" GPSSecond=\"" + QByteArray::number(101800 + i)
            + "\"/>\r\n    </SiteOccupation>\r\n";
    }
    s += "  </SiteOccupations>\r\n  <Sites>\r\n";
    for (int i = 0; i < n; ++i) {
        const QByteArray k = QByteArray::number(i);
        s += "    <Site SolutionType=\"L1 FIXED\" Source=\"Static\">\r\n      <Id Name=\"P-" + k + "\" Uid=\"{S-" + k
            + "}\"/>\r\n      <Position Latitude=\"" + QByteArray::number(-15.5 - i * 1e-5, 'f', 11) + "\" Longitude=\""
            + QByteArray::number(-47.9 + i * 1e-5, 'f', 11)
            + "\" EllHeight=\"1012.345\"/>\r\n      <StandardDeviation Latitude=\"0.004\" Longitude=\"0.003\" "
              "Height=\"0.011\"/>\r\n    </Site>\r\n";
    }
    s += "  </Sites>\r\n  <Baselines>\r\n";
    // The loop stops one short, so it writes n-1 baselines. Each has the last occupation as its
    // base and occupation i as its remote. For n = 3 that gives O-2 to O-0 and O-2 to O-1, so the
    // one base is listed after all its rovers.
    for (int i = 0; i + 1 < n; ++i)
        s += "    <Baseline>\r\n      <BaselineOccupations>\r\n        <Result Distance3D=\"1523.4\"/>\r\n"
             "        <Base>\r\n          <ReferenceSiteOccupation Uid=\"{O-"
            + QByteArray::number(n - 1) + "}\"/>\r\n        </Base>\r\n        <Remote>\r\n"
            + "          <ReferenceSiteOccupation Uid=\"{O-" + QByteArray::number(i)
            + "}\"/>\r\n        </Remote>\r\n      </BaselineOccupations>\r\n    </Baseline>\r\n";
    s += "  </Baselines>\r\n</Project>\r\n";
    const QString caminho = pasta.filePath(QStringLiteral("obra.spr.xml"));
    QFile f(caminho);
    // An open or short-write failure throws, so the benchmark aborts instead of timing the read of
    // a missing or truncated project.
    if (!f.open(QIODevice::WriteOnly) || f.write(s) != s.size())
        throw std::runtime_error("não foi possível gravar o projeto");
    return caminho;
}

void BM_EzsurvAteOAssistente(benchmark::State& estado)
{
    // The folder and the project in it last until the function returns. The file is built once,
    // before timing starts.
    QTemporaryDir pasta;
    const QString xml = Arquivo(pasta, int(estado.range(0)));
    const QString tipo = QString::fromUtf8(TiposArquivo::XmlEzsurv);
    const FaltasPagina faltas;
    for (auto _ : estado) {
        LeituraPontos leitura = LeEzsurvXml(xml, Projeto);
        // The size test comes first, so first() is reached only when the list holds all n points
        // and is not empty. A blank PontoOrigem on the first site means no baseline linked it to
        // its base, and the run is marked as failed.
        if (leitura.pontos.size() != estado.range(0) || leitura.pontos.first().Gnss->PontoOrigem.isEmpty())
            estado.SkipWithError("pontos ou bases faltando");
        ModeloPontosImportados modelo;
        modelo.carrega(leitura.pontos);
        // Wrapping the method assignment in DoNotOptimize keeps that coding step from being
        // dropped as unused work.
        benchmark::DoNotOptimize(modelo.atribuiMetodos(tipo));
    }
    faltas.registra(estado);
    // Items are iterations times n, so the rate is reported in sites per second.
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_EzsurvAteOAssistente)->Apply(TamanhosLeitor);

// The reading alone.
void BM_LeEzsurvXml(benchmark::State& estado)
{
    QTemporaryDir pasta;
    const QString xml = Arquivo(pasta, int(estado.range(0)));
    const FaltasPagina faltas;
    for (auto _ : estado)
        benchmark::DoNotOptimize(LeEzsurvXml(xml, Projeto));
    faltas.registra(estado);
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_LeEzsurvXml)->Apply(TamanhosLeitor);

void BM_EzsurvParaArquivoXyz(benchmark::State& estado)
{
    QTemporaryDir pasta;
    const QString xml = Arquivo(pasta, int(estado.range(0)));
    const QString tipo = QString::fromUtf8(TiposArquivo::XmlEzsurv);
    const FaltasPagina faltas;
    for (auto _ : estado) {
        LeituraPontos leitura = LeEzsurvXml(xml, Projeto);
        ModeloPontosImportados modelo;
        modelo.carrega(leitura.pontos);
        modelo.atribuiMetodos(tipo);
        // Each iteration writes the point file at the path ArquivoXyz derives from the project.
        // The file is overwritten every time and stays inside the temporary folder.
        GravaXyz(modelo.pontos(tipo, xml), ArquivoXyz(xml));
    }
    faltas.registra(estado);
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_EzsurvParaArquivoXyz)->Apply(TamanhosLeitor);

} // namespace
