#pragma once
// The brakes and the pedal and steering inputs the vehicle runs on this step.
// throttleInput is the forward pedal (0..1), whatever the gear: in the automatic box's
// reverse the brake pedal drives the car backwards and the throttle pedal brakes it
// (VehicleController::DrivePedal and BrakePedal say which is which).

#include "platform/vehicle/vehicle_component.h"

namespace rb {

class Brakes final : public VehicleComponent {
  public:
    Brakes() : VehicleComponent("Brakes") {}

    float brakeForce = 5000;      // newtons per wheel at full pedal
    float handbrakeForce = 6000;  // newtons per rear wheel
    // Pedal inputs of the current step, 0..1.
    float throttleInput = 0;
    float brakeInput = 0;
    float handbrakeInput = 0;
};

class Steering final : public VehicleComponent {
  public:
    Steering() : VehicleComponent("Steering") {}

    float maxSteerAngle = 35;   // degrees at a standstill
    float highSpeedAngle = 12;  // degrees at highSpeed and above
    float highSpeed = 30;       // m/s
    float steerSpeed = 4;       // full lock per second, either way
    float steerInput = 0;       // -1 left .. 1 right, this step
    float angle = 0;            // degrees, positive to the right
};

}  // namespace rb
