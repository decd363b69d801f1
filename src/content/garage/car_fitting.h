#pragma once
// What makes a car customizable: its CarCustomValues with the shared catalogue, its
// body, window, wheel and rim materials, and the interchangeable parts the shop sells.
// The garage's show cars and the cars driven in the gameplay scene are fitted the same
// way, so a car drives in the look the player bought for it.

#include <vector>

#include "content/cars/jeep_template.h"
#include "garage/custom/kelo_wheels.h"
#include "platform/core/engine.h"

namespace rb {

class CarCustomValues;
class GameObject;

// The catalogue every car shares: body colours and textures, tyre and rim textures,
// and each car's own default paint and window colour, in garage order.
KELO_WheelsPtr CarCatalogue();

// Adds the customization controller to a car built from `spec` and fits its parts,
// all hidden but the first of each kind until the car's record says otherwise.
CarCustomValues* FitCustomization(GameObject& car, const JeepSpec& spec);

// The cars the gameplay scene can spawn, indexed by "CC": the garage's fleet with the
// same fittings, so the car shown in the garage is the car driven, as customized.
std::vector<Template> CustomizedGameplayCars(const GroundDetectionPresetPtr& groundPreset);

}  // namespace rb
