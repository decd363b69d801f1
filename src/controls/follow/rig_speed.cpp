/*
 * Drops the sign of the active vehicle's speed and gives 0 when none is active, so callers need no
 * null check.
 */
#include "controls/follow/rig_speed.h"

#include <cmath>

#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

float ActiveVehicleSpeed() {
    const VehicleController* v = VehicleManager::ActiveVehicle();
    return v ? std::abs(v->speed()) : 0.0f;
}

}  // namespace rb
