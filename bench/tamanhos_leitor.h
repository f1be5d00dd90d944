#pragma once
// The sizes at which every report reader is measured, repeated so that the median of each size
// and the exponent between sizes (printed by the shared main) stand above the machine's noise.
#include <benchmark/benchmark.h>

inline void TamanhosLeitor(benchmark::internal::Benchmark* b)
{
    b->Arg(5000)->Arg(20000)->Arg(50000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}
