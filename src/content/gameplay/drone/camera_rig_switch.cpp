#include "content/gameplay/drone/camera_rig_switch.h"

#include "platform/core/bindings.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

RB_CLASS_DEF(CameraRigSwitch)
RB_BINDABLE(CameraRigSwitch, Next);

namespace {

// What the HUD's camera button and the console call each rig while it holds the view;
// the gameplay camera names its own modes.
struct RigName {
    const char* label;
    const char* name;
};
constexpr RigName kRigNames[CameraRigSwitch::kRigCount] = {
    {"", ""}, {"Chase Camera", "Chase"}, {"Orbit Camera", "Orbit"}};

GameObject* Jeep() {
    VehicleController* jeep = VehicleManager::ActiveVehicle();
    return jeep ? &jeep->gameObject() : nullptr;
}
}  // namespace

void CameraRigSwitch::OnFirstFrame() {
    const int stored = Prefs::GetInt(kPrefKey);
    if (stored >= 0 && stored < kRigCount) {
        rig_ = stored;
    } else {
        // Left as stored: a later build may know more rigs.
        Log::Error(Cat("CameraRigSwitch: no camera rig ", stored, " (stored under \"", kPrefKey,
                       "\"); using the gameplay camera"));
        rig_ = 0;
    }
    Apply();
}

void CameraRigSwitch::PerFrame() {
    // A new jeep (a respawn, another car) gets the rigs' aim too.
    if (!suspended_ && aimedAt.get() != Jeep()) Apply();
}

void CameraRigSwitch::Next() {
    rig_ = (rig_ + 1) % kRigCount;
    Prefs::SetInt(kPrefKey, rig_);
    if (!suspended_) Apply();
}

void CameraRigSwitch::Suspend() {
    suspended_ = true;
    if (CameraFollow* chase = chaseCamera.get()) chase->SetEnabled(false);
    if (OrbitMovement1* orbit = orbitCamera.get()) orbit->SetEnabled(false);
    if (CameraController* main = gameplayCamera.get()) {
        main->SetEnabled(false);
        main->HandViewTo("", "");  // the rig that takes over names its own view
    }
}

void CameraRigSwitch::Resume() {
    suspended_ = false;
    Apply();
}

void CameraRigSwitch::Apply() {
    GameObject* target = Jeep();
    aimedAt = target;
    if (CameraFollow* chase = chaseCamera.get()) {
        chase->followTarget = target;
        chase->isPressDrag = false;
        chase->SetEnabled(rig_ == 1);
    }
    if (OrbitMovement1* orbit = orbitCamera.get()) {
        orbit->target = target;
        orbit->SetEnabled(rig_ == 2);
    }
    if (CameraController* main = gameplayCamera.get()) {
        main->SetEnabled(rig_ == 0);
        const RigName& n = kRigNames[rig_];
        main->HandViewTo(n.label, n.name);
    }
}

}  // namespace rb
