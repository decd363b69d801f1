#pragma once
// The forest with the jeep driving at speed, for benchmarks that time a driving world:
// from rest at an open stretch, full throttle round a wide arc. Each lap's run-up
// (getting up to speed) is not timed, and after kLapSteps the jeep goes back to the
// start, before the arc meets the trees. Both the game's jeep and a bare one keep
// above kMinSpeed all through the timed steps, or the figure is dropped: a parked jeep
// measures a world at rest.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <filesystem>
#include <memory>

#include "app/session/game_session.h"
#include "platform/core/math.h"

namespace rb {
class VehicleController;
}

namespace rb::bench {

constexpr float kMinSpeed = 5.0f;
constexpr rb::Vec3 kStart(-180.5f, 0, -171.5f);
constexpr float kStartHeading = 10;
constexpr float kSteer = 0.3f;
constexpr int kRunUpSteps = 320;
constexpr int kLapSteps = 200;

// The slowest a chassis went over the timed steps.
struct SpeedWatch {
    float slowest = 1e9f;
    void Look(const btRigidBody& chassis) {
        const float v = static_cast<float>(chassis.getLinearVelocity().length());
        if (v < slowest) slowest = v;
    }
    // Reports the slowest speed; false (the run skipped with an error) under kMinSpeed.
    bool Kept(benchmark::State& state) const;
};

struct ForestDrive {
    std::filesystem::path dir;
    std::unique_ptr<rb::GameSession> session;
    rb::VehicleController* jeep = nullptr;
    btRigidBody* chassis = nullptr;
    rb::Vec3 start{0, 0, 0};
    btTransform startPose;  // the chassis' at the start

    // The forest in free roam, the jeep up to speed on its first lap; no jeep (chassis
    // null) when the scene did not come up.
    ForestDrive();
    ~ForestDrive();
    void Frame();  // one frame of 0.02 s: one physics step
    // Back at the start at rest, then up to speed.
    void Restart();
    // One physics step as a frame runs it, hooks and all.
    void Step();
};

// Runs `step` once per iteration, and `restart` untimed before each lap.
template <typename Restart, typename Step>
void Laps(benchmark::State& state, Restart restart, Step step) {
    int left = 0;
    for (auto _ : state) {
        if (left-- == 0) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
            left = kLapSteps - 1;
        }
        step();
    }
}

// Times whole frames of 1/60 s with the render list built for the null backend, lap
// after lap: 60 frames a second against 50 physics steps, as the game runs.
void DriveFramesWithRenderList(benchmark::State& state, ForestDrive& g);

}  // namespace rb::bench
