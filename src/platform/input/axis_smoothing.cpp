/*
 * Computes one smoothing step without keeping any state; the caller passes the previous result
 * back in as `current` next frame.
 */
#include "platform/input/axis_smoothing.h"

#include <cmath>

#include "platform/core/math.h"

namespace rb {

float SmoothAxis(float current, float pressed, float dt, const AxisSmoothing& s) {
    if (pressed == 0) return MoveTowards(current, 0, s.gravity * dt);
    if (s.snap && current != 0 && (current > 0) != (pressed > 0)) current = 0;
    return MoveTowards(current, pressed, s.sensitivity * dt);
}

}  // namespace rb
