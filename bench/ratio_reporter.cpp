#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace rb::bench {

namespace {

// Keeps the per-op time of every benchmark (the median when repeated).
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nsPerOp;
    std::map<std::string, std::string> units;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            std::string name = run.benchmark_name();
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate && run.aggregate_name != "median") continue;
            if (aggregate) name = name.substr(0, name.rfind('_'));
            else if (nsPerOp.count(name)) continue;  // repetitions: wait for the median
            double perOp = run.GetAdjustedRealTime() *
                           benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                           benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (auto it = run.counters.find("per_item"); it != run.counters.end())
                perOp = it->second * 1e9;  // seconds per item
            nsPerOp[name] = perOp;
        }
    }
};

std::string Strip(const std::string& name, const std::string& suffix) {
    const auto at = name.find(suffix);
    return at == std::string::npos ? std::string{} : name.substr(0, at) + name.substr(at + suffix.size());
}

}  // namespace

int RunWithRatios(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::printf("\n%-48s %14s %14s %8s\n", "figure (ns per op)", "ours", "baseline", "ratio");
    for (const auto& [name, ours] : collector.nsPerOp) {
        const std::string key = Strip(name, "/ours");
        if (key.empty()) continue;
        std::string baselineName = name;
        baselineName.replace(name.find("/ours"), 5, "/baseline");
        auto base = collector.nsPerOp.find(baselineName);
        if (base == collector.nsPerOp.end()) continue;
        std::printf("%-48s %14.2f %14.2f %7.2fx\n", key.c_str(), ours, base->second,
                    ours / base->second);
    }
    return 0;
}

}  // namespace rb::bench
