#pragma once
// The game's restart of a vehicle's components, beside the vehicle controller: after
// the drive-mode button reconnects the gearbox, every component is switched off and
// on again (as by its parent) so the new connection takes hold while the jeep keeps
// its place and speed.

namespace rb {

class VehicleController;

void Reset_Value_Kelo(VehicleController& controller);

}  // namespace rb
