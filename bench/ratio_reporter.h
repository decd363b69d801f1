#pragma once
// Runs the registered benchmarks and prints, for every pair named "X/ours" and
// "X/baseline", both figures and their ratio (ours / baseline); then one goal line for
// every goal the binary declares.
//
// A goal line is how any benchmark, in C++ or a script, hands a goal to bench/run,
// which gathers them into one table with the verdict. One line, fields split by tabs:
//   goal  NAME  FIGURE  BASELINE  UNIT  LIMIT
//   goal  NAME  not run  REASON
// FIGURE and BASELINE are plain numbers in UNIT ("ns" is shown as a time). LIMIT is
// "0.9x" for a ceiling on FIGURE / BASELINE, or a plain number for a ceiling on FIGURE
// itself in UNIT.

#include <string>

namespace rb::bench {

int RunWithRatios(int argc, char** argv);

// Declares goal `name` on pair `pair` (the pair's name without /ours, with its
// arguments): FIGURE / BASELINE stays at or under `maxRatio`.
struct RatioGoal {
    RatioGoal(const char* name, const char* pair, double maxRatio);
};
// Goal `name` on pair `pair` where ours has `extras` more of something than the
// baseline: what each extra one adds, (FIGURE - BASELINE) / extras, stays at or under
// `maxRatio` of the baseline.
struct PerExtraGoal {
    PerExtraGoal(const char* name, const char* pair, int extras, double maxRatio);
};
// Goal `name` on pair `pair`: ours stays at or under `nanoseconds` per op.
struct TimeGoal {
    TimeGoal(const char* name, const char* pair, double nanoseconds);
};

// The goal lines themselves, for binaries that measure outside Google Benchmark.
void PrintGoal(const std::string& name, double figure, double baseline, const char* unit,
               const std::string& limit);
void PrintGoalNotRun(const std::string& name, const std::string& reason);
// A ratio ceiling as the goal line's LIMIT field: 0.9 -> "0.9x".
std::string MaxRatio(double ratio);

}  // namespace rb::bench

#define RB_BENCH_MAIN()                              \
    int main(int argc, char** argv) {                \
        return rb::bench::RunWithRatios(argc, argv); \
    }

#define RB_BENCH_GOAL_CAT2(a, b) a##b
#define RB_BENCH_GOAL_CAT(a, b) RB_BENCH_GOAL_CAT2(a, b)
#define RB_BENCH_RATIO_GOAL(name, pair, maxRatio)                                               \
    static const ::rb::bench::RatioGoal RB_BENCH_GOAL_CAT(rb_bench_goal_, __LINE__)(name, pair, \
                                                                                    maxRatio)
#define RB_BENCH_PER_EXTRA_GOAL(name, pair, extras, maxRatio)                           \
    static const ::rb::bench::PerExtraGoal RB_BENCH_GOAL_CAT(rb_bench_goal_, __LINE__)( \
        name, pair, extras, maxRatio)
#define RB_BENCH_TIME_GOAL(name, pair, nanoseconds)                                            \
    static const ::rb::bench::TimeGoal RB_BENCH_GOAL_CAT(rb_bench_goal_, __LINE__)(name, pair, \
                                                                                   nanoseconds)
