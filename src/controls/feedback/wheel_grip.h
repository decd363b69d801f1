#pragma once
// How one wheel meets the ground, read the same way by everything that answers the
// driving (spray, tyre sounds, tyre marks): whether it touches, how hard it slides,
// how fast its tread runs over the ground, and on what.
//
// Read through this one function so that a richer tyre model only has to feed it.

#include "platform/core/math.h"

namespace rb {

class VehicleController;
struct SurfacePreset;

struct WheelGrip {
    bool contact = false;
    // 0 holding, toward 1 as the tyre spins, locks or slides past its grip.
    float slide = 0;
    // m/s of tread over the ground along the wheel (negative backwards).
    float treadSpeed = 0;
    const SurfacePreset* ground = nullptr;  // null: in the air or plain ground
    bool loose = false;                     // ground that throws spray and crunches
    Vec3 contactPoint{0, 0, 0};
};

WheelGrip ReadWheelGrip(const VehicleController& vc, int wheel);

// Loose ground (grass, dirt, mud, sand, snow) gives under a tyre, which is why it drags
// the wheels; hard ground (rock, ice, tarmac) rolls freely and throws nothing.
bool IsLooseGround(const SurfacePreset* ground);

}  // namespace rb
