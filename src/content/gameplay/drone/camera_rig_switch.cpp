#include "content/gameplay/drone/camera_rig_switch.h"

#include "platform/core/bindings.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

RB_CLASS_DEF(CameraRigSwitch)
RB_BINDABLE(CameraRigSwitch, Next);

void CameraRigSwitch::Next() {
    rig_ = (rig_ + 1) % 3;
    VehicleController* jeep = VehicleManager::ActiveVehicle();
    GameObject* target = jeep ? &jeep->gameObject() : nullptr;
    if (CameraFollow* chase = chaseCamera.get()) {
        chase->followTarget = target;
        chase->isPressDrag = false;
        chase->SetEnabled(rig_ == 1);
    }
    if (OrbitMovement1* orbit = orbitCamera.get()) {
        orbit->target = target;
        orbit->SetEnabled(rig_ == 2);
    }
    if (CameraController* main = gameplayCamera.get()) main->SetEnabled(rig_ == 0);
}

}  // namespace rb
