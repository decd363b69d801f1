#pragma once
// The smoothing of a key-driven axis: toward the pressed side at `sensitivity` units
// per second, back to 0 at `gravity` when nothing (or both sides) is pressed, and with
// `snap` straight to 0 first when the pressed side reverses, so steering from full
// left to right does not drift through the middle.

namespace rb {

struct AxisSmoothing {
    float sensitivity = 3;
    float gravity = 3;
    bool snap = true;
};

// The next value from `current` with `pressed` -1, 0 or 1, over dt seconds.
float SmoothAxis(float current, float pressed, float dt, const AxisSmoothing& s);

}  // namespace rb
