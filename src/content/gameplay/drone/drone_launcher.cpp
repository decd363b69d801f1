/*
 * Flies the camera drone: one button launches and lands it, the others swap between flying by hand
 * and chasing the jeep, and between two views. During a flight the camera rigs are suspended, and
 * LatePerFrame feeds the drone its heading and places the main camera itself. The jeep is held on
 * its handbrake while the player flies; chasing or landing frees it. No separate flag records a
 * flight: the drone object being active is the state.
 */
#include "content/gameplay/drone/drone_launcher.h"

#include <cmath>

#include "platform/core/bindings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

RB_CLASS_DEF(DroneLauncher)
RB_BINDABLE(DroneLauncher, Launch);
RB_BINDABLE(DroneLauncher, Follow);
RB_BINDABLE(DroneLauncher, SwitchView);

bool DroneLauncher::flying() const {
    const DroneController* d = drone.get();
    return d && d->gameObject().activeSelf();
}

void DroneLauncher::Launch() {
    DroneController* d = drone.get();
    if (!d) return;
    CameraController* view = CameraController::instance.get();
    if (flying()) {
        // Landing: whichever drone view was on gives way to the view from before.
        d->StopFollowingObject();
        d->playerFlies = true;
        d->gameObject().SetActive(false);
        FreeJeep();
        // The old mode goes back before Resume, which may switch the gameplay camera on again.
        if (view) view->cameraMode = viewBeforeLaunch;
        if (CameraRigSwitch* r = rigs.get()) r->Resume();
        return;
    }
    VehicleController* jeep = VehicleManager::ActiveVehicle();
    if (!jeep) return;  // nothing to fly beside yet
    // The walker borrows the main camera through the same Suspend and Resume. They keep one flag,
    // not a count, so landing would take the view from the walker.
    if (const GameObject* figure = walkingFigure.get(); figure && figure->activeInHierarchy()) {
        Log::Info("DroneLauncher: get back in the jeep before launching the drone");
        return;
    }
    const Transform& car = jeep->gameObject().transform();
    const float heading = jeep->heading();
    // At heading 90 forward is +x, so the drone starts launchBehind towards -x from the jeep and
    // launchHeight above it.
    const Vec3 at = car.position() + axis::Up * launchHeight -
                    Euler(0, heading, 0) * axis::Forward * launchBehind;
    d->transform().SetPositionAndRotation(at, Euler(0, heading, 0));
    d->FeedWantedYAngle(heading);
    d->playerFlies = true;
    d->gameObject().SetActive(true);
    // Speed left from the last flight would otherwise carry it off the start point.
    if (Rigidbody* body = d->rb()) body->SetVelocity(Vec3(0));
    ParkJeep();
    if (CameraRigSwitch* r = rigs.get()) r->Suspend();
    if (view) {
        viewBeforeLaunch = view->cameraMode;
        view->cameraMode = CameraController::CameraMode::DroneLook;
    }
}

void DroneLauncher::Follow() {
    DroneController* d = drone.get();
    if (!d || !flying()) return;
    if (d->isFollowing()) {
        // Back to hovering under the player's hand.
        d->StopFollowingObject();
        d->playerFlies = true;
        ParkJeep();
        return;
    }
    if (VehicleController* jeep = VehicleManager::ActiveVehicle()) {
        d->StartFollowingObject(&jeep->gameObject());
        d->playerFlies = false;
        FreeJeep();
    }
}

void DroneLauncher::SwitchView() {
    CameraController* view = CameraController::instance.get();
    // On the ground the mode belongs to the gameplay camera, so the button does nothing then.
    if (!view || !flying()) return;
    using Mode = CameraController::CameraMode;
    view->cameraMode = view->cameraMode == Mode::DroneLook ? Mode::DroneFollow : Mode::DroneLook;
}

void DroneLauncher::ParkJeep() {
    VehicleController* jeep = VehicleManager::ActiveVehicle();
    if (!jeep) return;
    VehicleInputs parked;
    parked.handbrake = 1;
    jeep->HoldInputs(parked);
    // Remembered, because the active jeep may be another one by the time FreeJeep runs.
    parkedJeep = jeep;
}

// Clearing the handle makes a repeat call do nothing, as when the player lands after Follow has
// already freed the jeep.
void DroneLauncher::FreeJeep() {
    if (VehicleController* jeep = parkedJeep.get()) jeep->ReleaseInputs();
    parkedJeep = nullptr;
}

void DroneLauncher::LatePerFrame() {
    DroneController* d = drone.get();
    if (!d || !flying()) return;
    // The drone films the jeep: it keeps facing it, so the stick's sideways push
    // circles it and the mount keeps it in view, flown by hand or chasing.
    const GameObject* subject = d->followedObject.get();
    if (!subject) {
        const VehicleController* jeep = VehicleManager::ActiveVehicle();
        subject = jeep ? &jeep->gameObject() : nullptr;
    }
    if (subject) {
        // Angles count from +z, as yaw does: a jeep 5 m away along +x gives 90 degrees. The limit
        // below is a squared ground distance, so height doesn't count.
        const Vec3 to = subject->transform().position() - d->transform().position();
        // Right overhead the bearing swings wildly; hold the last one there.
        if (to.x * to.x + to.z * to.z > 1.0f)
            d->FeedWantedYAngle(std::atan2(to.x, to.z) * kRad2Deg);
    }
    CameraController* view = CameraController::instance.get();
    if (!view) return;
    if (view->cameraMode == CameraController::CameraMode::DroneFollow) {
        // Behind and a little above, by the drone's heading only: the body's lean and
        // wobble show against a steady view.
        const Transform& t = d->transform();
        const Quat heading = Euler(0, t.eulerAngles().y, 0);
        const Vec3 at = t.position() + heading * outsideOffset;
        view->transform().SetPositionAndRotation(at, LookRotation(t.position() - at, axis::Up));
        return;
    }
    const GameObject* mount = d->cameraPos.get();
    if (!mount || view->cameraMode != CameraController::CameraMode::DroneLook) return;
    view->transform().SetPositionAndRotation(mount->transform().position(),
                                             mount->transform().rotation());
}

}  // namespace rb
