// "Localizar Divisas e Confrontantes" over a synthetic property: ten strips side by side, their
// shared borders zigzag lines, so that every area has a tenth of the sides; the boundaries run
// along the borders (one boundary segment for every ten sides). 2,000 and 20,000 sides in all.
// Prints the growth from the small size to the large.
#include "areas/divisas.h"
#include "bench/geodesy/relatorio_tempos.h"
#include "projeto/confrontantes.h"
#include "projeto/localiza_confrontantes.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr int Faixas = 10;
constexpr double Largura = 500, Passo = 2; // metres
constexpr double E0 = 600000, N0 = 7400000;

// Border b (0..Faixas) from south to north: a zigzag of n points.
PontosPlanos Borda(int b, int n)
{
    PontosPlanos r;
    for (int i = 0; i < n; ++i)
        r.push_back({E0 + b * Largura + ((i % 2) && b > 0 && b < Faixas ? 3.0 : 0.0), N0 + i * Passo});
    return r;
}

tLinhaPlanilha Linha(PontoPlano p)
{
    tLinhaPlanilha l;
    l.EsteCalculo = QString::number(p.este, 'f', 4);
    l.NorteCalculo = QString::number(p.norte, 'f', 4);
    return l;
}

struct Propriedade {
    tAreas areas;
    tDivisas divisas;
};

Propriedade Monta(int lados)
{
    Propriedade p;
    const int n = lados / Faixas / 2; // points of each border
    for (int k = 0; k < Faixas; ++k) {
        tArea a;
        a.Tipo = k == 0 ? PerimetroGeral : QStringLiteral("Matrícula");
        a.Nome = QString::number(k);
        const PontosPlanos oeste = Borda(k, n), leste = Borda(k + 1, n);
        for (const PontoPlano& q : oeste)
            a.Linhas << Linha(q);
        for (auto q = leste.rbegin(); q != leste.rend(); ++q)
            a.Linhas << Linha(*q);
        std::reverse(a.Linhas.begin(), a.Linhas.end()); // clockwise does not matter; any ring
        p.areas << a;
    }
    // Boundaries: pieces of 100 segments along the inner borders, one segment for every ten sides.
    int segmentos = lados / 10;
    for (int b = 1; b < Faixas && segmentos > 0; ++b) {
        const PontosPlanos borda = Borda(b, n);
        for (std::size_t i = 0; i + 1 < borda.size() && segmentos > 0; i += 100) {
            tDivisa d;
            d.Tipo = QStringLiteral("LA3");
            for (std::size_t j = i; j < std::min(borda.size(), i + 101) && segmentos >= 0; ++j) {
                tPto t;
                t.Este = borda[j].este;
                t.Norte = borda[j].norte;
                d.Vertices << t;
                --segmentos;
            }
            ++segmentos; // the first point is no segment
            p.divisas << d;
        }
    }
    return p;
}

void BM_LocalizaDivisasConfrontantes(benchmark::State& estado)
{
    const Propriedade base = Monta(int(estado.range(0)));
    GradeTexto confrontantes = NovaGradeConfrontantes();
    confrontantes.defineTexto(1, ColunaConfrontante::Denominacao, QStringLiteral("Vizinho"));
    GradeTexto cadastro(13, Faixas + 1);
    for (int k = 0; k < Faixas; ++k) {
        cadastro.defineTexto(k + 1, 1, base.areas[k].Tipo);
        cadastro.defineTexto(k + 1, 2, base.areas[k].Nome);
    }
    const DadosImovelConfrontantes imovel {QStringLiteral("Dono"), kSncrVazio, QStringLiteral("DONO")};
    int lados = 0, comDivisa = 0, comConfrontante = 0;
    for (auto _ : estado) {
        tAreas areas = base.areas;
        const IndicePolilinhas indice(PolilinhasDivisas(base.divisas));
        for (int k = 0; k < areas.size(); ++k) {
            AtribuiDivisas(areas[k], base.divisas, indice);
            AtribuiConfrontantes(k, areas, confrontantes, cadastro, imovel);
        }
        lados = comDivisa = comConfrontante = 0;
        for (const tArea& a : areas)
            for (const tLinhaPlanilha& l : a.Linhas) {
                ++lados;
                comDivisa += l.TipoDivisa.isEmpty() ? 0 : 1;
                comConfrontante += l.IdConfrontante.isEmpty() ? 0 : 1;
            }
    }
    int segmentos = 0;
    for (const tDivisa& d : base.divisas)
        segmentos += int(d.Vertices.size()) - 1;
    if (comDivisa == 0 || comConfrontante == 0)
        estado.SkipWithError("nenhum lado achou divisa ou confrontante");
    estado.counters["lados"] = lados;
    estado.counters["segmentos"] = segmentos;
    estado.counters["com_divisa"] = comDivisa;
    estado.counters["com_confrontante"] = comConfrontante;
}
BENCHMARK(BM_LocalizaDivisasConfrontantes)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RelatorioTempos relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    const auto pequeno = relatorio.tempos.find("BM_LocalizaDivisasConfrontantes/2000");
    const auto grande = relatorio.tempos.find("BM_LocalizaDivisasConfrontantes/20000");
    if (pequeno != relatorio.tempos.end() && grande != relatorio.tempos.end())
        std::printf(
            "BM_LocalizaDivisasConfrontantes: 20000 / 2000 lados = %.1f vezes\n", grande->second / pequeno->second);
    benchmark::Shutdown();
    return 0;
}
