// A .cst report of 5,000, 20,000 and 50,000 points: read, coded by the wizard's rules and written as the
// point file.
#include "common/arquivo_cst.h"
#include "common/arquivo_pontos.h"
#include "common/arquivo_texto.h"
#include "common/cst_ostrim.h"
#include "import/leitor_cst.h"
#include "import/metodos_levantamento.h"
#include "import/modelo_pontos_importados.h"

#include "bench/tamanhos_leitor.h"
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

// One line of the tag with the fields placed at the table's columns.
QString Linha(const char* tag, const QList<std::pair<CampoCst, QString>>& campos)
{
    QString l = QString::fromLatin1(tag);
    for (const auto& [campo, texto] : campos) {
        const ColunaCst* c = ColunaDoCampoCst(l.left(2), campo);
        if (l.size() < c->inicio - 1 + c->largura)
            l = l.leftJustified(c->inicio - 1 + c->largura);
        l.replace(c->inicio - 1, c->largura, texto.leftJustified(c->largura, u' ', true));
    }
    return l;
}

// The report of n points, written once for every benchmark and repetition of that size: written
// again before each repetition, it would hand the heap back to the system just before the one timed
// read that a repetition of the largest size makes, and that read alone would pay for taking it
// again.
QString Relatorio(int n)
{
    static const QTemporaryDir pasta;
    static QHash<int, QString> feitos;
    if (const auto i = feitos.constFind(n); i != feitos.constEnd())
        return *i;
    QStringList linhas {Linha("J:", {{CampoCst::Projeto, QStringLiteral("Fazenda")}}),
        Linha("S:", {{CampoCst::Datum, QStringLiteral("SIRGAS 2000")}, {CampoCst::Meridiano, QStringLiteral("-45")}})};
    for (int i = 0; i < n; ++i) {
        const QString nome = QStringLiteral("M-%1").arg(i, 6, 10, QLatin1Char('0'));
        linhas << Linha("P:",
            {{CampoCst::Nome, nome}, {CampoCst::Descricao, QStringLiteral("Marco")},
                {CampoCst::Este, QString::number(600000 + i * 0.25, 'f', 4)},
                {CampoCst::Norte, QString::number(7400000 + i * 0.5, 'f', 4)},
                {CampoCst::Altitude, QStringLiteral("812.345")}, {CampoCst::SigmaEste, QStringLiteral("0.003")},
                {CampoCst::SigmaNorte, QStringLiteral("0.004")}, {CampoCst::SigmaCota, QStringLiteral("0.008")},
                {CampoCst::MetodoSolucao, QStringLiteral("Static         Phase Fixed")}});
        linhas << Linha("B:",
            {{CampoCst::Nome, nome}, {CampoCst::Base, QStringLiteral("BASE01")},
                {CampoCst::TempoRastreio, QStringLiteral("0:%1:00").arg(i % 50)},
                {CampoCst::DataOcupacao, QStringLiteral("12/03/2024")},
                {CampoCst::LinhaBase, QString::number(1000 + i % 30000)}, {CampoCst::Satelites, QStringLiteral("10")}});
    }
    const QString caminho = pasta.filePath(QStringLiteral("rel%1.cst").arg(n));
    GravaLinhasArquivo(caminho, linhas);
    feitos.insert(n, caminho);
    return caminho;
}

void BM_CstParaArquivoXyz(benchmark::State& estado)
{
    const QString cst = Relatorio(int(estado.range(0)));
    const QString tipo = QString::fromUtf8(TiposArquivo::CstLeica);
    const FaltasPagina faltas;
    for (auto _ : estado) {
        LeituraPontos leitura = LeCst(cst);
        ModeloPontosImportados modelo;
        modelo.carrega(leitura.pontos);
        modelo.atribuiMetodos(tipo);
        GravaXyz(modelo.pontos(tipo, cst), ArquivoXyz(cst));
    }
    faltas.registra(estado);
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_CstParaArquivoXyz)->Apply(TamanhosLeitor);

// The stages apart: the report read, the point file written and the point file read back.
void BM_LeCst(benchmark::State& estado)
{
    const QString cst = Relatorio(int(estado.range(0)));
    const FaltasPagina faltas;
    for (auto _ : estado)
        benchmark::DoNotOptimize(LeCst(cst));
    faltas.registra(estado);
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_LeCst)->Apply(TamanhosLeitor);

// The export tool's own reader of the same report (orthometric altitude, codes at each "B:").
void BM_LeCstOstrim(benchmark::State& estado)
{
    const QString cst = Relatorio(int(estado.range(0)));
    const FaltasPagina faltas;
    for (auto _ : estado)
        benchmark::DoNotOptimize(LeCstOstrim(cst, false));
    faltas.registra(estado);
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_LeCstOstrim)->Apply(TamanhosLeitor);

tPontos PontosCodificados(const QString& cst)
{
    const QString tipo = QString::fromUtf8(TiposArquivo::CstLeica);
    ModeloPontosImportados modelo;
    modelo.carrega(LeCst(cst).pontos);
    modelo.atribuiMetodos(tipo);
    return modelo.pontos(tipo, cst);
}

void BM_GravaArquivoPontos(benchmark::State& estado)
{
    const QString cst = Relatorio(int(estado.range(0)));
    const tPontos pontos = PontosCodificados(cst);
    const FaltasPagina faltas;
    for (auto _ : estado)
        GravaArquivoPontos(ArquivoXyz(cst), pontos);
    faltas.registra(estado);
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_GravaArquivoPontos)->Apply(TamanhosLeitor);

void BM_LeArquivoPontos(benchmark::State& estado)
{
    const QString cst = Relatorio(int(estado.range(0)));
    GravaArquivoPontos(ArquivoXyz(cst), PontosCodificados(cst));
    const FaltasPagina faltas;
    for (auto _ : estado)
        benchmark::DoNotOptimize(LeArquivoPontos(ArquivoXyz(cst)));
    faltas.registra(estado);
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_LeArquivoPontos)->Apply(TamanhosLeitor);

} // namespace
