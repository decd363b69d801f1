#pragma once
// The vehicle tests' jeep-sized car on flat ground of one surface, for the feedback
// tests, held at a throttle with or without the handbrake.

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/test_car.h"

namespace rb::test {

inline void Hold(VehicleController& vc, float throttle, float handbrake = 0) {
    VehicleInputs in;
    in.throttle = throttle;
    in.handbrake = handbrake;
    vc.HoldInputs(in);
}

}  // namespace rb::test
