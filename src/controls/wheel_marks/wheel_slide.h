#pragma once
// How hard a wheel slides over the ground, read from what the vehicle package shows of
// it: the ground's speed under the tyre across its rolling direction (a drift, a turn
// past the grip) or along it when the wheel is held still (the handbrake's locked rear
// wheels). 0 while the wheel rolls true or is off the ground, rising to 1 at
// kFullSlideSpeed of sliding. Tyre marks, spray and tyre sounds all follow this one
// reading, so they agree on when a wheel slides.

namespace rb {

class VehicleController;

// Metres per second of sliding that still reads as rolling: a loaded tyre creeps a
// little in any turn.
inline constexpr float kSlideFreeSpeed = 1.0f;
// Metres per second of sliding that reads as sliding fully.
inline constexpr float kFullSlideSpeed = 5.0f;

// Metres per second the tyre's contact moves over the ground other than by rolling.
float WheelSlipSpeed(const VehicleController& car, int wheel);
// 0 (rolling true, in the air, or no such wheel) .. 1 (sliding fully).
float WheelSlide(const VehicleController& car, int wheel);

}  // namespace rb
