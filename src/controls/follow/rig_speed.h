#pragma once
// The speed the camera rigs compare: the active vehicle's forward speed, either way.

namespace rb {

float ActiveVehicleSpeed();

}  // namespace rb
