#pragma once
// Fuel: the engine burns it while it runs, more with throttle and revs; at 0 the
// engine stops (no torque) until fuel is added again.
//   litres per second = idleConsumption + fullConsumption × throttle × rpm / maxRpm

#include "platform/vehicle/vehicle_component.h"

namespace rb {

class FuelModule final : public VehicleComponent {
  public:
    FuelModule() : VehicleComponent("Fuel") {}

    float fuelCapacity = 60;  // litres
    float fuelAmount = 60;    // litres, 0..fuelCapacity
    float idleConsumption = 0.002f;
    float fullConsumption = 0.06f;

    // Clamped to 0..fuelCapacity.
    void SetFuel(float litres);
    bool empty() const { return fuelAmount <= 0; }
    // Litres burnt over dt seconds at this throttle and revs (not taken).
    float Consumption(float throttle, float rpmFraction, float dt) const;
};

}  // namespace rb
