#pragma once
// Frame time. Game code reads it through the static accessors, which look at the
// running engine. Inside a physics step deltaTime() is the physics step.

#include <cstdint>

namespace rb {

struct TimeState {
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real seconds since start
    float deltaTime = 0;      // scaled seconds of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
    std::uint64_t physicsStepCount = 0;
    bool inPhysicsStep = false;
    double physicsAccumulator = 0;
};

class Time {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // A long frame (a hitch, a debugger stop) is cut to this much game time.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float timeScale();
    // Negative scales are refused with a logged error.
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();
};

}  // namespace rb
