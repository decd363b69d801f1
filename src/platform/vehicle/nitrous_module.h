#pragma once
// Nitrous: while the boost input is held (the mobile input's boost button, or the
// "Boost" key), the engine's torque is multiplied and a push along the car's forward
// axis is added. It has no tank: the game decides how long the button is held.

#include "platform/vehicle/vehicle_component.h"

namespace rb {

class NitrousModule final : public VehicleComponent {
  public:
    NitrousModule() : VehicleComponent("Nitrous") {}

    float torqueMultiplier = 1.6f;
    float pushAcceleration = 3.0f;  // m/s² along the car's forward axis
    float maxBoostSpeed = 60;       // m/s: no push above
    bool boosting = false;          // this step
};

}  // namespace rb
