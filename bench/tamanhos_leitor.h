#pragma once
// The sizes at which every report reader is measured, repeated so that the median and the fastest
// run of each size, and the exponent between sizes (printed by the shared main), stand above the
// machine's noise: a busy machine only ever adds time, so the fastest run is the steadier figure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <sys/resource.h>
#include <vector>

inline void TamanhosLeitor(benchmark::internal::Benchmark* b)
{
    b->Arg(5000)->Arg(20000)->Arg(50000)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// The page faults of the timed loop, per iteration, as the counter "faltas": memory handed back
// to the system and taken again shows here before it shows in the times.
class FaltasPagina
{
public:
    FaltasPagina()
        : m_inicio(Faltas())
    {
    }
    void registra(benchmark::State& estado) const
    {
        estado.counters["faltas"] = benchmark::Counter(double(Faltas() - m_inicio), benchmark::Counter::kAvgIterations);
    }

private:
    static long Faltas()
    {
        rusage u {};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_minflt + u.ru_majflt;
    }
    long m_inicio;
};
