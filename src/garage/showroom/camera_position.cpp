/*
 * Glides the camera towards a chosen viewpoint while turning it to face LookTarget. Back_Position
 * and SetCameraTarget pick the viewpoint but move nothing; Glide, run on each physics step, closes
 * a fraction of the remaining gap.
 */
#include "garage/showroom/camera_position.h"

#include <glm/glm.hpp>

#include "garage/showroom/orbit_movement.h"
#include "platform/core/bindings.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "shell/sound/sound_manager_tassel_9.h"

namespace rb {

RB_CLASS_DEF(Camera_Position)
RB_BINDABLE(Camera_Position, Back_Position);
RB_BINDABLE(Camera_Position, SetCameraTarget);
RB_BINDABLE(Camera_Position, Enable_OrbitMovement);
RB_BINDABLE(Camera_Position, Disable_OrbitMovement);

namespace {

// Linear interpolation of the four components, then normalized; along the shorter arc.
Quat Nlerp(const Quat& from, Quat to, float t) {
    // A quaternion and its negative are the same rotation; flipping the sign here avoids turning
    // the long way round.
    if (glm::dot(from, to) < 0) to = -to;
    const Quat q(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                 from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
    return glm::normalize(q);
}

}  // namespace

void Camera_Position::OnFirstFrame() {
    Currenttarget = 1;
    Back_Position();
}

void Camera_Position::Back_Position() {
    if (static_cast<int>(CamTarget.size()) >= kHome)
        cameraTarget = CamTarget[kHome - 1];
    else
        Log::Error("Camera_Position: no home viewpoint (the eleventh) in CamTarget");
    if (SoundManagerTassel_9* sound = SoundManagerTassel_9::instance.get())
        sound->PlaySingle(sound->bubbles);
}

// Viewpoints are numbered from 1, so 1 means CamTarget[0]. A bad number keeps the current target.
void Camera_Position::SetCameraTarget(int num) {
    if (num < 1 || num > static_cast<int>(CamTarget.size())) {
        Log::Error("Invalid camera target number");
        return;
    }
    cameraTarget = CamTarget[num - 1];
    Currenttarget = num;
}

void Camera_Position::Enable_OrbitMovement() {
    if (auto* orbit = gameObject().GetComponent<OrbitMovement>()) orbit->SetEnabled(true);
}

void Camera_Position::Disable_OrbitMovement() {
    if (auto* orbit = gameObject().GetComponent<OrbitMovement>()) orbit->SetEnabled(false);
}

void Camera_Position::PerPhysicsStep() {
    Glide(Time::fixedDeltaTime());
}

void Camera_Position::Glide(float dt) {
    if (!cameraTarget) return;
    Transform& t = transform();
    const Vec3 goal = cameraTarget->transform().position() + dist;
    // The clamp stops a long step from overshooting the goal. A speed of 5 and a step of 0.02 give
    // 0.1, so a gap of 10 shrinks to 9, then 8.1.
    const float factor = Clamp01(sSpeed * dt);
    const Vec3 position = t.position() + (goal - t.position()) * factor;
    t.SetPosition(position);
    if (!LookTarget) return;
    Vec3 direction = LookTarget->transform().position() - position;
    const float length = glm::length(direction);
    direction = length > 0.00001f ? direction / length : Vec3(0, 0, 0);
    // When the camera sits on LookTarget the direction is zero and gives no rotation, so the last
    // targetRotation is kept.
    if (glm::dot(direction, direction) >= 1e-10f) targetRotation = LookRotation(direction);
    t.SetRotation(Nlerp(t.rotation(), targetRotation, Clamp01(rSpeed * dt)));
}

}  // namespace rb
