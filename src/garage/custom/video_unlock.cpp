/*
 * Clears the active vehicle's unlock flag through the installed callback, and does nothing without
 * a vehicle or a callback.
 */
#include "garage/custom/video_unlock.h"

#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

void VideoUnlock::ClearOnActiveVehicle() {
    VehicleController* vehicle = VehicleManager::ActiveVehicle();
    if (vehicle && ClearUnlockFlag) ClearUnlockFlag(vehicle->gameObject());
}

}  // namespace rb
