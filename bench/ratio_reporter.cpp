#include "ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace rb::bench {

namespace {

struct DeclaredGoal {
    std::string name, pair;
    bool ratio = true;  // a ceiling on ours / baseline, else on ours in nanoseconds
    double limit = 0;
    int extras = 0;  // above 0: the figure is what each of these extras adds
};

std::vector<DeclaredGoal>& Goals() {
    static std::vector<DeclaredGoal> goals;
    return goals;
}

// The pair a run belongs to and its side: "X/ours" with arguments A is pair "X/A".
struct Side {
    std::string pair;
    bool ours = false;
    bool baseline = false;
};

Side SideOf(const benchmark::BenchmarkReporter::Run& run) {
    std::string name = run.run_name.function_name;
    Side side;
    for (const char* suffix : {"/ours", "/baseline"}) {
        const std::string s = suffix;
        if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) {
            side.pair = name.substr(0, name.size() - s.size());
            side.ours = s == "/ours";
            side.baseline = !side.ours;
        }
    }
    if (!run.run_name.args.empty() && !side.pair.empty()) side.pair += "/" + run.run_name.args;
    return side;
}

// Keeps the per-op time of every side of a pair (the median when repeated).
class Collector : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal, so a saved run reads cleanly.
    Collector() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    std::map<std::string, double> ours, baseline;
    std::vector<std::string> order;  // pairs as they first ran

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const Side side = SideOf(run);
            if (side.pair.empty()) continue;
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate && run.aggregate_name != "median") continue;
            auto& into = side.ours ? ours : baseline;
            // Repetitions report each run, then the median: the median wins.
            if (!aggregate && into.count(side.pair)) continue;
            // CPU time, so a busy machine's waits for a core do not count against either
            // side; figures that run on other threads (the GL driver's) ask for real time.
            const bool real = !run.run_name.time_type.empty();
            double perOp = (real ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) *
                           benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                           benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (auto it = run.counters.find("per_item"); it != run.counters.end())
                perOp = it->second * 1e9;  // seconds per item
            into[side.pair] = perOp;
            if (std::find(order.begin(), order.end(), side.pair) == order.end())
                order.push_back(side.pair);
        }
    }
};

// A time in the unit that keeps it between 1 and 1000.
std::string Time(double ns) {
    char text[32];
    if (ns >= 1e6)
        std::snprintf(text, sizeof text, "%.3f ms", ns / 1e6);
    else if (ns >= 1e3)
        std::snprintf(text, sizeof text, "%.3f us", ns / 1e3);
    else
        std::snprintf(text, sizeof text, "%.3g ns", ns);
    return text;
}

// Small ratios keep three significant digits instead of reading 0.00x.
std::string Ratio(double r) {
    char text[32];
    std::snprintf(text, sizeof text, r >= 0.1 ? "%.2fx" : "%.3gx", r);
    return text;
}

}  // namespace

RatioGoal::RatioGoal(const char* name, const char* pair, double maxRatio) {
    Goals().push_back({name, pair, true, maxRatio});
}

PerExtraGoal::PerExtraGoal(const char* name, const char* pair, int extras, double maxRatio) {
    Goals().push_back({name, pair, true, maxRatio, extras});
}

TimeGoal::TimeGoal(const char* name, const char* pair, double nanoseconds) {
    Goals().push_back({name, pair, false, nanoseconds});
}

std::string MaxRatio(double ratio) {
    char text[32];
    std::snprintf(text, sizeof text, "%gx", ratio);
    return text;
}

void PrintGoal(const std::string& name, double figure, double baseline, const char* unit,
               const std::string& limit) {
    std::printf("goal\t%s\t%.6g\t%.6g\t%s\t%s\n", name.c_str(), figure, baseline, unit,
                limit.c_str());
    std::fflush(stdout);
}

void PrintGoalNotRun(const std::string& name, const std::string& reason) {
    std::printf("goal\t%s\tnot run\t%s\n", name.c_str(), reason.c_str());
    std::fflush(stdout);
}

int RunWithRatios(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::printf("\n%-52s %14s %14s %9s\n", "figure (per op)", "ours", "baseline", "ratio");
    for (const std::string& pair : collector.order) {
        auto ours = collector.ours.find(pair), base = collector.baseline.find(pair);
        if (ours == collector.ours.end() || base == collector.baseline.end()) continue;
        std::printf("%-52s %14s %14s %9s\n", pair.c_str(), Time(ours->second).c_str(),
                    Time(base->second).c_str(), Ratio(ours->second / base->second).c_str());
    }
    std::printf("\n");
    for (const DeclaredGoal& goal : Goals()) {
        auto ours = collector.ours.find(goal.pair), base = collector.baseline.find(goal.pair);
        if (ours == collector.ours.end() || base == collector.baseline.end()) {
            PrintGoalNotRun(goal.name,
                            "pair " + goal.pair + " did not run (filtered out or failed)");
            continue;
        }
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", goal.limit);
        const double figure =
            goal.extras > 0 ? (ours->second - base->second) / goal.extras : ours->second;
        PrintGoal(goal.name, figure, base->second, "ns", goal.ratio ? MaxRatio(goal.limit) : limit);
    }
    return 0;
}

}  // namespace rb::bench
