#pragma once
// Damage from hits: a collision whose impulse, per tonne of the car, is above
// impulseThreshold adds (excess × damagePerImpulse); damage is 0..1 and takes up to
// maxPowerLoss of the engine's torque. Repair() takes it back to 0.

#include "platform/vehicle/vehicle_component.h"

namespace rb {

class DamageModule final : public VehicleComponent {
  public:
    DamageModule() : VehicleComponent("Damage") {}

    float impulseThreshold = 4000;      // N·s per 1000 kg
    float damagePerImpulse = 0.00005f;  // per N·s per 1000 kg above the threshold
    float maxPowerLoss = 0.5f;
    float damage = 0;  // 0..1

    // Takes one collision's impulse (N·s) on a car of `mass` kg.
    void TakeImpulse(float impulse, float mass);
    void Repair() { damage = 0; }
    float TorqueFactor() const { return 1 - maxPowerLoss * damage; }
};

}  // namespace rb
