#include "content/gameplay/drone/drone_launcher.h"

#include <cmath>

#include "platform/core/bindings.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

RB_CLASS_DEF(DroneLauncher)
RB_BINDABLE(DroneLauncher, Launch);
RB_BINDABLE(DroneLauncher, Follow);

bool DroneLauncher::flying() const {
    const DroneController* d = drone.get();
    return d && d->gameObject().activeSelf();
}

void DroneLauncher::Launch() {
    DroneController* d = drone.get();
    if (!d) return;
    CameraController* view = CameraController::instance.get();
    if (flying()) {
        d->StopFollowingObject();
        d->gameObject().SetActive(false);
        if (view) view->cameraMode = viewBeforeLaunch;
        return;
    }
    const VehicleController* jeep = VehicleManager::ActiveVehicle();
    if (!jeep) return;  // nothing to fly beside yet
    const Transform& car = jeep->gameObject().transform();
    const float heading = jeep->heading();
    const Vec3 at = car.position() + axis::Up * launchHeight -
                    Euler(0, heading, 0) * axis::Forward * launchBehind;
    d->transform().SetPositionAndRotation(at, Euler(0, heading, 0));
    d->FeedWantedYAngle(heading);
    d->gameObject().SetActive(true);
    if (Rigidbody* body = d->rb()) body->SetVelocity(Vec3(0));
    if (view) {
        viewBeforeLaunch = view->cameraMode;
        view->cameraMode = CameraController::CameraMode::DroneLook;
    }
}

void DroneLauncher::Follow() {
    DroneController* d = drone.get();
    if (!d || !flying()) return;
    if (d->isFollowing()) {
        d->StopFollowingObject();
        return;
    }
    if (VehicleController* jeep = VehicleManager::ActiveVehicle())
        d->StartFollowingObject(&jeep->gameObject());
}

void DroneLauncher::LatePerFrame() {
    DroneController* d = drone.get();
    if (!d || !flying()) return;
    if (d->isFollowing() && d->followedObject) {
        // Face the jeep while chasing it, so the mount keeps it in view.
        const Vec3 to = d->followedObject->transform().position() - d->transform().position();
        if (to.x * to.x + to.z * to.z > 1e-4f)
            d->FeedWantedYAngle(std::atan2(to.x, to.z) * kRad2Deg);
    }
    CameraController* view = CameraController::instance.get();
    const GameObject* mount = d->cameraPos.get();
    if (!view || !mount || view->cameraMode != CameraController::CameraMode::DroneLook) return;
    view->transform().SetPositionAndRotation(mount->transform().position(),
                                             mount->transform().rotation());
}

}  // namespace rb
