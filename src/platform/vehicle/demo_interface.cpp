#include "platform/vehicle/demo_interface.h"

#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

void DemoInterfaceController::RepairDamage() {
    if (VehicleController* v = VehicleManager::ActiveVehicle()) v->damageModule.Repair();
}

void DemoInterfaceController::FlipOver() {
    if (VehicleController* v = VehicleManager::ActiveVehicle()) v->flipOver.FlipOver();
}

}  // namespace rb
