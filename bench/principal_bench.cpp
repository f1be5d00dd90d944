// The main of the benchmarks that need a Qt application (offscreen). After the runs it prints, for
// each benchmark run at several sizes, the exponent k of t ∝ n^k between each size and the largest,
// of the real time and of the CPU time (the steadier one on a busy machine), from the median of
// repeated runs and, when the benchmark computes it, from the fastest run.
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace
{

class ReporterExpoente : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // the median and the fastest of repeated runs, else the single run
            const bool agregado = r.run_type == Run::RT_Aggregate;
            if (r.error_occurred || (agregado && r.aggregate_name != "median" && r.aggregate_name != "min"))
                continue;
            char* fim = nullptr;
            const double n = std::strtod(r.run_name.args.c_str(), &fim);
            if (fim == r.run_name.args.c_str() || n <= 0)
                continue;
            const std::string nome = r.run_name.function_name + (agregado ? " " + r.aggregate_name : std::string());
            m_tempos[nome][n] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [nome, tempos] : m_tempos) {
            if (tempos.size() < 2)
                continue;
            const auto& [nMaior, tMaior] = *tempos.rbegin();
            std::printf("expoente %s (tempo real, tempo de CPU):", nome.c_str());
            for (const auto& [n, t] : tempos)
                if (n < nMaior)
                    std::printf("  %g→%g k=%.2f, %.2f", n, nMaior,
                        std::log(tMaior.first / t.first) / std::log(nMaior / n),
                        std::log(tMaior.second / t.second) / std::log(nMaior / n));
            std::printf("\n");
        }
        std::fflush(stdout);
    }

private:
    // benchmark → size → real and CPU time
    std::map<std::string, std::map<double, std::pair<double, double>>> m_tempos;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ReporterExpoente reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
