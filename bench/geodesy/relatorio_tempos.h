#pragma once
// The console report of Google Benchmark, keeping each benchmark's time per iteration so that a
// benchmark's main can print ratios between runs.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RelatorioTempos : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> tempos;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            tempos[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};
