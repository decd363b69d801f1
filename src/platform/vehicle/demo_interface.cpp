/*
 * Forwards HUD operations to the modules of whichever vehicle is active at the moment of the call,
 * touching no vehicle when there is none.
 */
#include "platform/vehicle/demo_interface.h"

#include "platform/core/bindings.h"
#include "platform/core/log.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

RB_BINDABLE(DemoInterfaceController, Respawn_Player);
RB_BINDABLE(DemoInterfaceController, Attach_Trailer);

void DemoInterfaceController::RepairDamage() {
    if (VehicleController* v = VehicleManager::ActiveVehicle()) v->damageModule.Repair();
}

void DemoInterfaceController::FlipOver() {
    if (VehicleController* v = VehicleManager::ActiveVehicle()) v->flipOver.FlipOver();
}

void DemoInterfaceController::Respawn_Player() {
    // kelo() starts the gradual flip, which is refused while one is already running.
    if (VehicleController* v = VehicleManager::ActiveVehicle()) v->flipOver.kelo();
}

void DemoInterfaceController::Attach_Trailer() {
    if (VehicleController* v = VehicleManager::ActiveVehicle()) v->trailerHitch.kelo();
    // Logged even without an active vehicle.
    Log::Info("ATTACH TRAILER");
}

}  // namespace rb
