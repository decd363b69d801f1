// The small parts: the component base, fuel and damage.

#include <algorithm>

#include "platform/vehicle/damage_module.h"
#include "platform/vehicle/fuel_module.h"
#include "platform/vehicle/vehicle_component.h"

namespace rb {

const VehicleComponentState* VehicleStateSettings::Find(const std::string& name) const {
    for (const VehicleComponentState& s : components)
        if (s.name == name) return &s;
    return nullptr;
}

void VehicleComponent::LoadState(const VehicleStateSettings& settings) {
    // A part the settings don't name keeps the enabled flag it already had.
    if (const VehicleComponentState* s = settings.Find(name_)) enabledSelf_ = s->enabled;
}

void FuelModule::SetFuel(float litres) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow; a negative capacity gives an empty tank.
    fuelAmount = std::clamp(litres, 0.0f, std::max(0.0f, fuelCapacity));
}

float FuelModule::Consumption(float throttle, float rpmFraction, float dt) const {
    const float t = std::clamp(throttle, 0.0f, 1.0f);
    const float r = std::clamp(rpmFraction, 0.0f, 1.0f);
    // Half throttle at half revs adds a quarter of fullConsumption to the idle rate.
    return (idleConsumption + fullConsumption * t * r) * dt;
}

void DamageModule::TakeImpulse(float impulse, float mass) {
    // Kilograms to tonnes, floored so that a zero mass cannot divide by zero: 3000 N s on 1500 kg
    // is 2000 per tonne.
    const float perTonne = impulse / std::max(mass / 1000.0f, 0.001f);
    if (perTonne <= impulseThreshold) return;
    damage = std::min(1.0f, damage + (perTonne - impulseThreshold) * damagePerImpulse);
}

}  // namespace rb
