/*
 * On activation the yaw and pitch fields are read from the object's own rotation; from then on the
 * fields, not the transform, hold the orbit. Each late step adds the touch drag to two angular
 * velocities, adds those to the angles, places the camera around the target and then decays the
 * velocities. While the step is skipped, the velocities and angles stay as they were.
 */
#include "controls/follow/orbit_movement1.h"

#include "controls/follow/fixed_touch_field1.h"
#include "controls/follow/rig_speed.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"

namespace rb {

float OrbitMovement1::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return Clamp(angle, min, max);
}

void OrbitMovement1::OnActivate() {
    instance = this;
    const Vec3 e = transform().eulerAngles();
    rotationYAxis = e.y;
    rotationXAxis = e.x;
    if (Rigidbody* body = gameObject().GetComponent<Rigidbody>()) body->SetFreezeRotation(true);
}

void OrbitMovement1::LatePerFrame() {
    const GameObject* t = target.get();
    if (!t || ActiveVehicleSpeed() >= 5) return;
    const float dt = Time::deltaTime();
    // Without a touch field there is no drag to add.
    const FixedTouchField1* field = FixedTouchField1::instance.get();
    const Vec2 drag = field ? field->TouchDist : Vec2(0, 0);
    velocityX += xSpeed * drag.x * 0.02f;
    velocityY += ySpeed * drag.y * 0.02f;
    rotationYAxis += velocityX;
    rotationXAxis = ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
    const Quat rotation = Euler(rotationXAxis, rotationYAxis, 0);
    const Vec3 position = rotation * Vec3(xpos, ypos, -distance) + t->transform().position();
    transform().SetPositionAndRotation(position, rotation);
    // Clamping to 1 lets a long frame stop the spin but not reverse it. At dt 0.02 and smoothTime
    // 2, k is 0.04, so 4% of the velocity goes.
    const float k = Clamp01(dt * smoothTime);
    velocityX += (0 - velocityX) * k;
    velocityY += (0 - velocityY) * k;
    transform().LookAt(t->transform().position());
}

}  // namespace rb
