// The area commands on a synthetic property: a general perimeter divided into 49 strip parcels
// that share their sides, 2,000 to 20,000 vertices in all, every vertex with a named point.
// Times picking and computing a table, the apply's checks on the last parcel and the vertex
// analysis of the general perimeter against 100,000 used codes; prints the growth from 2,000 to
// 20,000 vertices.
#include "areas/analise_vertices.h"
#include "areas/consistencia_area.h"
#include "areas/tabela_area.h"
#include "bench/geodesy/relatorio_tempos.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace
{

constexpr int Faixas = 49;
constexpr double LarguraFaixa = 100, Altura = 1000;
constexpr double E0 = 600000, N0 = 7400000;

struct Imovel {
    tVerticesPolilinha perimetro;
    QList<tVerticesPolilinha> parcelas;
    tPontos pontos;
};

tPto pontoNomeado(double e, double n, int i)
{
    tPto p;
    p.Nome = QStringLiteral("ABCDM%1").arg(i, 5, 10, QChar(u'0'));
    p.Este = e;
    p.Norte = n;
    p.Metodo = QStringLiteral("LG1");
    p.SigmaEste = p.SigmaNorte = QStringLiteral("0.010");
    p.SigmaCota = QStringLiteral("0.020");
    return p;
}

// Points of the segment a→b cut into `partes`, without b.
void trecho(tVerticesPolilinha& v, double ea, double na, double eb, double nb, int partes)
{
    for (int i = 0; i < partes; ++i)
        v.append({ea + (eb - ea) * i / partes, na + (nb - na) * i / partes, std::nullopt});
}

// About `total` vertices: each strip side of m segments on the long sides and q on the short.
Imovel imovel(int total)
{
    const int q = total >= 10000 ? 50 : 5;
    const int m = std::max(1, (total - 100 * q) / (4 * Faixas));
    Imovel r;
    const double largura = Faixas * LarguraFaixa;
    trecho(r.perimetro, E0, N0, E0, N0 + Altura, q);
    for (int f = 0; f < Faixas; ++f)
        trecho(r.perimetro, E0 + f * LarguraFaixa, N0 + Altura, E0 + (f + 1) * LarguraFaixa, N0 + Altura, m);
    trecho(r.perimetro, E0 + largura, N0 + Altura, E0 + largura, N0, q);
    for (int f = Faixas; f > 0; --f)
        trecho(r.perimetro, E0 + f * LarguraFaixa, N0, E0 + (f - 1) * LarguraFaixa, N0, m);
    for (int f = 0; f < Faixas; ++f) {
        const double e = E0 + f * LarguraFaixa;
        tVerticesPolilinha p;
        trecho(p, e, N0, e, N0 + Altura, q);
        trecho(p, e, N0 + Altura, e + LarguraFaixa, N0 + Altura, m);
        trecho(p, e + LarguraFaixa, N0 + Altura, e + LarguraFaixa, N0, q);
        trecho(p, e + LarguraFaixa, N0, e, N0, m);
        r.parcelas.append(p);
    }
    QHash<QPair<double, double>, int> vistos;
    const auto nomeia = [&](tVerticesPolilinha& vs) {
        for (VerticePolilinha& v : vs) {
            const auto chave = qMakePair(v.Este, v.Norte);
            if (!vistos.contains(chave)) {
                vistos.insert(chave, static_cast<int>(vistos.size()));
                r.pontos.append(pontoNomeado(v.Este, v.Norte, vistos.value(chave)));
            }
            v.Ponto = r.pontos[vistos.value(chave)];
        }
    };
    nomeia(r.perimetro);
    for (tVerticesPolilinha& p : r.parcelas)
        nomeia(p);
    return r;
}

int vertices(const Imovel& i)
{
    int n = static_cast<int>(i.perimetro.size());
    for (const auto& p : i.parcelas)
        n += static_cast<int>(p.size());
    return n;
}

const Imovel& imovelDe(int total)
{
    static std::map<int, Imovel> cache;
    auto it = cache.find(total);
    if (it == cache.end())
        it = cache.emplace(total, imovel(total)).first;
    return it->second;
}

const ProjetoGeodesico Projeto {0, QStringLiteral("45° W")};

tArea calculada(const tVerticesPolilinha& v, const tArea& base, bool perimetro)
{
    tArea a = base;
    MontaPlanilha(a, v, perimetro, {true, true}, SentidoHorarioTexto, Projeto, 3);
    return a;
}

// The table of one 5,000-vertex area from its polyline: a ring of 2 km radius, a named point
// on every vertex.
void BM_TabelaArea5000(benchmark::State& estado)
{
    tVerticesPolilinha anel;
    for (int k = 0; k < 5000; ++k) {
        const double a = 2 * 3.141592653589793 * k / 5000;
        const double e = E0 + 2000 * std::cos(a), n = N0 + 2000 * std::sin(a);
        anel.append({e, n, pontoNomeado(e, n, k)});
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(calculada(anel, tArea(), true));
    estado.counters["vertices"] = static_cast<double>(anel.size());
}
BENCHMARK(BM_TabelaArea5000)->Unit(benchmark::kMillisecond);

// Pick and compute the general perimeter (half of the property's vertices).
void BM_CalculaPerimetro(benchmark::State& estado)
{
    const Imovel& i = imovelDe(static_cast<int>(estado.range(0)));
    for (auto _ : estado)
        benchmark::DoNotOptimize(calculada(i.perimetro, tArea(), true));
    estado.counters["vertices"] = vertices(i);
}
BENCHMARK(BM_CalculaPerimetro)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Apply the last parcel: the drawing's points indexed once, then every check of the apply.
void BM_ChecagensAplicacao(benchmark::State& estado)
{
    const Imovel& i = imovelDe(static_cast<int>(estado.range(0)));
    tArea pg;
    pg.Tipo = pg.Nome = PerimetroGeral;
    tAreas areas = {calculada(i.perimetro, pg, true)};
    for (int f = 0; f < Faixas; ++f) {
        tArea a;
        a.Tipo = QStringLiteral("Matrícula");
        a.Nome = QString::number(f + 1);
        a.Vinculo = PerimetroGeral;
        areas.append(calculada(i.parcelas[f], a, false));
    }
    const tArea edicao = areas.last();
    const int indice = static_cast<int>(areas.size()) - 1;
    qsizetype achados = 0;
    for (auto _ : estado) {
        const IndicePontos pontos(i.pontos);
        QStringList erros;
        const InsercaoArea insercao {areas, edicao, indice, pontos};
        VerificaVerticesEdicao(insercao, erros);
        VerificaPosicaoEdicao(insercao, erros);
        achados = erros.size();
        benchmark::DoNotOptimize(erros);
    }
    estado.counters["vertices"] = vertices(i);
    estado.counters["achados"] = static_cast<double>(achados);
}
BENCHMARK(BM_ChecagensAplicacao)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Analysis of the general perimeter against a used-codes table of 100,000 rows, with the
// snapping candidates of every vertex.
void BM_AnaliseVertices(benchmark::State& estado)
{
    const Imovel& i = imovelDe(static_cast<int>(estado.range(0)));
    const tArea perimetro = calculada(i.perimetro, tArea(), true);
    static const tPontos usados = [] {
        tPontos r;
        for (int k = 0; k < 100000; ++k) {
            tPto p = pontoNomeado(E0 - 50000 + (k % 400) * 250.0, N0 - 50000 + (k / 400) * 400.0, 900000 + k);
            p.Gnss.edita().MeridianoCentral = QStringLiteral("-45");
            r.append(p);
        }
        return r;
    }();
    for (auto _ : estado) {
        const VerticesUtilizados tabela(usados);
        tArea a = perimetro;
        int candidatos = 0;
        for (const tLinhaPlanilha& l : a.Linhas)
            candidatos += static_cast<int>(
                tabela
                    .candidatos({l.EsteCalculo.toDouble(), l.NorteCalculo.toDouble()}, l.Vertice, QStringLiteral("-45"))
                    .size());
        benchmark::DoNotOptimize(candidatos);
        benchmark::DoNotOptimize(AnalisaVertices(a, true, tabela));
    }
    estado.counters["vertices"] = vertices(i);
}
BENCHMARK(BM_AnaliseVertices)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RelatorioTempos relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    for (const char* nome : {"BM_CalculaPerimetro", "BM_ChecagensAplicacao", "BM_AnaliseVertices"}) {
        const auto pequeno = relatorio.tempos.find(std::string(nome) + "/2000");
        const auto grande = relatorio.tempos.find(std::string(nome) + "/20000");
        if (pequeno != relatorio.tempos.end() && grande != relatorio.tempos.end())
            std::printf("%s: 20000 / 2000 vértices = %.1f vezes\n", nome, grande->second / pequeno->second);
    }
    benchmark::Shutdown();
    return 0;
}
