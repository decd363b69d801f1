// Per-frame cost of the engine: 10,000 behaviours in one scene, in ns per behaviour
// per frame, against a plain loop making the same number of virtual calls.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "ratio_reporter.h"

namespace {

constexpr int kCount = 10'000;

// An idle behaviour that still has a per-frame hook, so each frame makes one real
// virtual call per behaviour, like the baseline.
struct Ticking : rb::Behaviour {
    int ticks = 0;
    void PerFrame() override { benchmark::DoNotOptimize(++ticks); }
};
// A behaviour with no per-frame hooks at all.
struct Idle : rb::Behaviour {};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void PerFrame() = 0;
};
struct Plain : PlainBase {
    int ticks = 0;
    void PerFrame() override { benchmark::DoNotOptimize(++ticks); }
};

template <typename T>
void EngineFrame(benchmark::State& state) {
    rb::Engine engine;
    engine.RegisterScene("Bench", [](rb::Scene& s) {
        for (int i = 0; i < kCount; ++i) s.CreateObject("B")->AddComponent<T>();
    });
    engine.LoadScene(0);
    engine.RunFrame(1.0f / 60.0f);  // first-frame hooks out of the way
    for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
    state.counters["per_item"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kCount,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PlainLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < kCount; ++i) objects.push_back(std::make_unique<Plain>());
    for (auto _ : state)
        for (auto& o : objects) o->PerFrame();
    state.counters["per_item"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kCount,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(EngineFrame<Ticking>)->Name("frame_10000_behaviours/ours")->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(EngineFrame<Idle>)->Name("frame_10000_hookless/ours")->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(PlainLoop)->Name("frame_10000_behaviours/baseline")->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(PlainLoop)->Name("frame_10000_hookless/baseline")->Repetitions(5)->ReportAggregatesOnly();

RB_BENCH_MAIN()
