#pragma once
// Runs the registered benchmarks and prints, for every pair named "X/ours" and
// "X/baseline", both figures and their ratio (ours / baseline).

namespace rb::bench {

int RunWithRatios(int argc, char** argv);

}  // namespace rb::bench

#define RB_BENCH_MAIN() \
    int main(int argc, char** argv) { return rb::bench::RunWithRatios(argc, argv); }
