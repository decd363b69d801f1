/*
 * Swaps the player between driving and walking. The E key, polled each frame, and the bound button
 * both end in Toggle, which refuses or picks a direction; GetOut and GetIn then switch the figure,
 * the jeep's held inputs, the cameras and walking_ together. parkedJeep remembers which vehicle
 * was put on hold in between, and FreeJeep lets it go on boarding or on destruction.
 */
#include "content/gameplay/world_props/on_foot.h"

#include <cmath>

#include "platform/core/bindings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

RB_CLASS_DEF(OnFoot)
RB_BINDABLE(OnFoot, Toggle);

void OnFoot::PerFrame() {
    if (Input::GetKeyDown(Key::E)) Toggle();
}

void OnFoot::Toggle() {
    // Checked before walking_, because GetIn uses the walker without testing it.
    if (!walker) {
        Log::Error("OnFoot: no walking figure in this scene");
        return;
    }
    if (walking_) {
        GetIn();
        return;
    }
    VehicleController* jeep = VehicleManager::ActiveVehicle();
    if (!jeep) {
        Log::Warning("OnFoot: no jeep to get out of");
        return;
    }
    if (const DroneLauncher* d = drone.get(); d && d->flying()) {
        Log::Info("OnFoot: land the drone before getting out");
        return;
    }
    // The absolute value holds reversing to the same limit: with 2, both 3 and -3 are refused.
    if (std::abs(jeep->speed()) > exitSpeedLimit) {
        Log::Info("OnFoot: stop the jeep before getting out");
        return;
    }
    GetOut(*jeep);
}

void OnFoot::GetOut(VehicleController& jeep) {
    const Transform& car = jeep.transform();
    const float heading = jeep.heading();
    Vec3 at = car.position() - Euler(0, heading, 0) * axis::Right * exitSide;
    // Feet on whatever is under that spot, the ground or a rock.
    RaycastHit hit;
    // The ray starts 5 m above the spot and runs 20 m, so it finds ground down to 15 m below the
    // jeep's own height; on a miss the figure keeps that height.
    if (Physics::Raycast(at + axis::Up * 5.0f, -axis::Up, hit, 20.0f)) at.y = hit.point.y;
    GameObject& figure = walker->gameObject();
    figure.SetActive(true);
    if (Rigidbody* body = walker->Rigidbody.get()) {
        body->SetPosition(at);
        body->SetRotation(Euler(0, heading, 0));
        // Drops any motion left over from an earlier walk.
        body->SetVelocity(Vec3(0));
    }
    figure.transform().SetPositionAndRotation(at, Euler(0, heading, 0));

    VehicleInputs parked;
    parked.handbrake = 1;
    jeep.HoldInputs(parked);
    // Kept so that this same jeep is released later, even if another vehicle is the active one by
    // then.
    parkedJeep = &jeep;

    if (CameraRigSwitch* r = rigs.get()) r->Suspend();
    if (CameraFollow* cam = walkCamera.get()) {
        cam->followTarget = cameraTarget ? cameraTarget.get() : &figure;
        cam->isPressDrag = false;
        cam->SetEnabled(true);
    }
    walking_ = true;
    Log::Info("OnFoot: out of the jeep");
}

void OnFoot::GetIn() {
    const VehicleController* jeep = parkedJeep.get();
    const GameObject& figure = walker->gameObject();
    if (jeep) {
        const Vec3 gap = jeep->transform().position() - figure.transform().position();
        if (glm::length(gap) > boardDistance) {
            Log::Info("OnFoot: walk back to the jeep to get in");
            return;
        }
    }
    // With the jeep gone (a new scene's car, say) the driver simply ends the walk.
    walker->gameObject().SetActive(false);
    FreeJeep();
    if (CameraFollow* cam = walkCamera.get()) cam->SetEnabled(false);
    if (CameraRigSwitch* r = rigs.get()) r->Resume();
    walking_ = false;
    Log::Info("OnFoot: back in the jeep");
}

// With nothing parked, as when OnDestroy runs while driving, this changes nothing.
void OnFoot::FreeJeep() {
    if (VehicleController* jeep = parkedJeep.get()) jeep->ReleaseInputs();
    parkedJeep = nullptr;
}

}  // namespace rb
