// The boundary around a picked point over a synthetic drawing: a subdivision of square lots, each
// drawn as its own closed polyline (shared sides drawn twice), crossed by slanted roads and
// strewn with short fences that end in the open; 200 and 2,000 segments in all. Prints the
// growth from 200 to 2,000.
#include "bench/geodesy/relatorio_tempos.h"
#include "geodesy/contorno_ponto.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace
{

constexpr double Lado = 50; // metres of a lot
constexpr double E0 = 600000, N0 = 7400000;

tLinhasSimples Desenho(int total)
{
    tLinhasSimples s;
    const int k = std::max(2, int(std::sqrt(total * 0.8 / 4)));
    for (int i = 0; i < k; ++i)
        for (int j = 0; j < k; ++j) {
            const double e = E0 + i * Lado, n = N0 + j * Lado;
            const PontoPlano c[] = {{e, n}, {e + Lado, n}, {e + Lado, n + Lado}, {e, n + Lado}};
            for (int v = 0; v < 4; ++v)
                s.push_back({c[v], c[(v + 1) % 4]});
        }
    const double largura = k * Lado;
    const int estradas = std::max(2, k / 3);
    for (int r = 0; r < estradas; ++r) {
        const double n = N0 + (r + 0.37) * largura / estradas;
        s.push_back({{E0 - 10, n}, {E0 + largura + 10, n + largura * 0.13}});
    }
    std::mt19937 gerador(7);
    std::uniform_real_distribution<double> posicao(0, largura), angulo(0, 6.283185307179586);
    while (int(s.size()) < total) {
        const PontoPlano a {E0 + posicao(gerador), N0 + posicao(gerador)};
        const double t = angulo(gerador);
        s.push_back({a, {a.este + 0.3 * Lado * std::cos(t), a.norte + 0.3 * Lado * std::sin(t)}});
    }
    return s;
}

void BM_ContornoPorPonto(benchmark::State& estado)
{
    const int total = int(estado.range(0));
    const tLinhasSimples s = Desenho(total);
    const int k = std::max(2, int(std::sqrt(total * 0.8 / 4)));
    // A lot in the middle of the subdivision.
    const PontoPlano p {E0 + (k / 2 + 0.21) * Lado, N0 + (k / 2 + 0.63) * Lado};
    std::size_t pontos = 0;
    for (auto _ : estado) {
        const PontosPlanos r = ContornoPorPonto(p, s);
        pontos = r.size();
        benchmark::DoNotOptimize(r.data());
    }
    if (pontos < 4)
        estado.SkipWithError("nenhum contorno em volta do ponto");
    estado.counters["segmentos"] = double(s.size());
    estado.counters["pontos"] = double(pontos);
}
BENCHMARK(BM_ContornoPorPonto)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RelatorioTempos relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    const auto pequeno = relatorio.tempos.find("BM_ContornoPorPonto/200");
    const auto grande = relatorio.tempos.find("BM_ContornoPorPonto/2000");
    if (pequeno != relatorio.tempos.end() && grande != relatorio.tempos.end())
        std::printf("BM_ContornoPorPonto: 2000 / 200 segmentos = %.1f vezes\n", grande->second / pequeno->second);
    benchmark::Shutdown();
    return 0;
}
