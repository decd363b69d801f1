/*
 * Each late frame adds the drag read from the shared FixedTouchField to a velocity, the velocity
 * to the angles, and places the camera from those angles before the velocity fades.
 */
#include "garage/showroom/orbit_movement.h"

#include "garage/showroom/fixed_touch_field.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"

namespace rb {

void OrbitMovement::OnActivate() {
    instance = this;
}

void OrbitMovement::OnFirstFrame() {
    if (auto* body = gameObject().GetComponent<Rigidbody>()) body->SetFreezeRotation(true);
    rotationXAxis = startX;
    rotationYAxis = StartY;
}

void OrbitMovement::LatePerFrame() {
    Orbit(Time::deltaTime());
}

float OrbitMovement::ClampAngle(float angle, float min, float max) {
    // Takes off one turn at most: 370 becomes 10, while 350 stays and is clamped to max.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return Clamp(angle, min, max);
}

void OrbitMovement::Orbit(float dt) {
    const bool held = toggle && toggle->isOn();
    if (imageLoad) imageLoad->SetActive(!held);
    if (held) rotationYAxis = rotationXAxis = velocityX = velocityY = 0;
    FixedTouchField* field = FixedTouchField::instance.get();
    if (!target || !field) return;
    // With xSpeed 120, a drag of 10 pixels adds 24 degrees per frame.
    velocityX += xSpeed * field->TouchDist.x * 0.02f;
    velocityY += ySpeed * field->TouchDist.y * 0.02f;
    rotationYAxis += velocityX;
    rotationXAxis = ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
    const Quat rotation = Euler(rotationXAxis, rotationYAxis, 0);
    const Vec3 position = rotation * Vec3(xpos, ypos, -distance) + target->transform().position();
    transform().SetRotation(rotation);
    transform().SetPosition(position);
    // A 0.02 s frame at smoothTime 2 removes 4% of the velocity; the clamp stops a long frame from
    // reversing it.
    const float fade = Clamp01(dt * smoothTime);
    velocityX += (0 - velocityX) * fade;
    velocityY += (0 - velocityY) * fade;
}

}  // namespace rb
