#pragma once
// Runs the registered benchmarks and prints, for every pair named "X/ours" and
// "X/baseline", both figures and their ratio (ours / baseline), and whether the figure
// meets its goal where it has one (RB_BENCH_GOAL).

namespace rb::bench {

int RunWithRatios(int argc, char** argv);

// Registers a goal for figure `name` (the pair's name without /ours): ours must stay
// under `nanoseconds` per op.
struct Goal {
    Goal(const char* name, double nanoseconds);
};

// The header and one row of the figures table; bench_memory prints its row with these
// too, so bench/run can gather every binary's rows into one summary.
void PrintTableHeader();
void PrintTableRow(const char* figure, double ours, double baseline, const char* unit,
                   const char* goal);

}  // namespace rb::bench

#define RB_BENCH_MAIN()                              \
    int main(int argc, char** argv) {                \
        return rb::bench::RunWithRatios(argc, argv); \
    }

#define RB_BENCH_GOAL_CAT2(a, b) a##b
#define RB_BENCH_GOAL_CAT(a, b) RB_BENCH_GOAL_CAT2(a, b)
#define RB_BENCH_GOAL(name, nanoseconds) \
    static const ::rb::bench::Goal RB_BENCH_GOAL_CAT(rb_bench_goal_, __LINE__)(name, nanoseconds)
