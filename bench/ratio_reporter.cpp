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

std::map<std::string, double>& Goals() {
    static std::map<std::string, double> goals;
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
            double perOp = run.GetAdjustedRealTime() *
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

Goal::Goal(const char* name, double nanoseconds) {
    Goals()[name] = nanoseconds;
}

void PrintTableHeader() {
    std::printf("\n%-52s %14s %14s %9s  %s\n", "figure (per op)", "ours", "baseline", "ratio",
                "goal");
}

void PrintTableRow(const char* figure, double ours, double baseline, const char* unit,
                   const char* goal) {
    char a[32], b[32];
    std::snprintf(a, sizeof a, "%.3f %s", ours, unit);
    std::snprintf(b, sizeof b, "%.3f %s", baseline, unit);
    std::printf("%-52s %14s %14s %9s  %s\n", figure, a, b, Ratio(ours / baseline).c_str(), goal);
}

int RunWithRatios(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    PrintTableHeader();
    for (const std::string& pair : collector.order) {
        auto ours = collector.ours.find(pair), base = collector.baseline.find(pair);
        if (ours == collector.ours.end() || base == collector.baseline.end()) continue;
        std::string goal;
        if (auto g = Goals().find(pair); g != Goals().end())
            goal = (ours->second < g->second ? "under " : "MISSED ") + Time(g->second);
        std::printf("%-52s %14s %14s %9s  %s\n", pair.c_str(), Time(ours->second).c_str(),
                    Time(base->second).c_str(), Ratio(ours->second / base->second).c_str(),
                    goal.c_str());
    }
    return 0;
}

}  // namespace rb::bench
