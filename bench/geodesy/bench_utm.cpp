// 1,000,000 points over Brazil converted forward and back by our UTM series and by
// GeographicLib's TransverseMercator in the same run; prints the time ratio.
#include "bench/geodesy/relatorio_tempos.h"
#include "geodesy/datum.h"
#include "geodesy/utm.h"

#include <GeographicLib/TransverseMercator.hpp>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{

// Points converted per iteration, used also for the items-processed rate and the printed ratio.
constexpr int Pontos = 1000000;
// Central meridian shared by both projections and by the generated longitudes.
constexpr double Meridiano = -45.0;

struct Ponto {
    double latitude, longitude;
};

const std::vector<Ponto>& pontos()
{
    // Generated once on first use. The fixed seed 2024 gives the same points in every run:
    // latitudes from −34 to 5 and longitudes within 3.5° of the meridian.
    static const std::vector<Ponto> p = [] {
        std::mt19937_64 gerador(2024);
        std::uniform_real_distribution<double> lat(-34.0, 5.0);
        std::uniform_real_distribution<double> dl(-3.5, 3.5);
        std::vector<Ponto> v(Pontos);
        for (Ponto& x : v)
            x = {lat(gerador), Meridiano + dl(gerador)};
        return v;
    }();
    return p;
}

void BM_SerieUtm(benchmark::State& estado)
{
    // Built outside the loop, so only conversions are timed.
    const ProjecaoUtm projecao(ElipsoideSirgas2000, FatorEscalaUtm, Meridiano);
    for (auto _ : estado) {
        double soma = 0;
        for (const Ponto& p : pontos()) {
            const PontoUtm u = projecao.Direta(p.latitude, p.longitude);
            const PontoGeografico g = projecao.Inversa(u.este, u.norte);
            // Summing the round-trip results and passing the sum to DoNotOptimize keeps the loop
            // from being removed.
            soma += g.latitude + g.longitude;
        }
        benchmark::DoNotOptimize(soma);
    }
    estado.SetItemsProcessed(estado.iterations() * Pontos);
}
BENCHMARK(BM_SerieUtm)->Unit(benchmark::kMillisecond);

void BM_GeographicLib(benchmark::State& estado)
{
    const Elipsoide el = ElipsoideSirgas2000;
    // GeographicLib takes the semi-major axis, the flattening (a − b) ÷ a and the scale factor, so
    // both sides use the same ellipsoid and factor.
    const GeographicLib::TransverseMercator tm(el.a, (el.a - el.b) / el.a, FatorEscalaUtm);
    for (auto _ : estado) {
        double soma = 0;
        for (const Ponto& p : pontos()) {
            double x, y, lat, lon;
            // The central meridian is passed on each Forward and Reverse call, and the resulting x
            // and y go straight back into Reverse.
            tm.Forward(Meridiano, p.latitude, p.longitude, x, y);
            tm.Reverse(Meridiano, x, y, lat, lon);
            soma += lat + lon;
        }
        benchmark::DoNotOptimize(soma);
    }
    estado.SetItemsProcessed(estado.iterations() * Pontos);
}
BENCHMARK(BM_GeographicLib)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Generates the million points before any timing, so the first benchmark does not pay for
    // them.
    pontos();
    RelatorioTempos relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    // The ratio is printed only when a filter left both benchmarks to run.
    const auto serie = relatorio.tempos.find("BM_SerieUtm");
    const auto referencia = relatorio.tempos.find("BM_GeographicLib");
    if (serie != relatorio.tempos.end() && referencia != relatorio.tempos.end())
        std::printf(
            "Série UTM / GeographicLib (ida e volta de %d pontos): %.2f\n", Pontos, serie->second / referencia->second);
    benchmark::Shutdown();
    return 0;
}
