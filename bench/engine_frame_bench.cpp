// Per-frame cost of the engine: 10,000 behaviours in one scene, in ns per behaviour
// per frame, against a plain loop making the same number of virtual calls; and 10,000
// behaviours with no per-frame hook against a scene without them, which should cost
// the same.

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
// The same call on objects as large as a behaviour and its scene object, allocated the
// same way: what is left of the ratio is the engine's own work, not the memory that
// real objects take.
struct PlainSized : PlainBase {
    int ticks = 0;
    char payload[sizeof(Ticking) + sizeof(rb::GameObject)] = {};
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
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One frame of a scene of one object, per behaviour of the scene it stands against.
void EmptySceneFrame(benchmark::State& state) {
    rb::Engine engine;
    engine.RegisterScene("Bench", [](rb::Scene& s) { s.CreateObject("Root"); });
    engine.LoadScene(0);
    engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <typename T>
void PlainLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < kCount; ++i) objects.push_back(std::make_unique<T>());
    for (auto _ : state)
        for (auto& o : objects) o->PerFrame();
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

#define RB_PAIR(fn, name) BENCHMARK(fn)->Name(name)->Repetitions(5)->ReportAggregatesOnly()
RB_PAIR(EngineFrame<Ticking>, "frame_10000_behaviours_vs_small_objects/ours");
RB_PAIR(PlainLoop<Plain>, "frame_10000_behaviours_vs_small_objects/baseline");
RB_PAIR(EngineFrame<Ticking>, "frame_10000_behaviours_vs_same_size/ours");
RB_PAIR(PlainLoop<PlainSized>, "frame_10000_behaviours_vs_same_size/baseline");
RB_PAIR(EngineFrame<Idle>, "frame_10000_hookless_behaviours_vs_empty_scene/ours");
RB_PAIR(EmptySceneFrame, "frame_10000_hookless_behaviours_vs_empty_scene/baseline");

RB_BENCH_MAIN()
