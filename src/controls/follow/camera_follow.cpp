/*
 * Places the camera after the frame's updates, in one of two modes chosen by isPressDrag. Chasing
 * eases heading and height toward the target; orbiting builds the pose from orbitX and orbitY.
 * OnDrag switches to the orbit, and SpringBack can switch back to the chase.
 */
#include "controls/follow/camera_follow.h"

#include <cmath>

#include "controls/follow/rig_speed.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace rb {

namespace {
// From a toward b by k of the way, the short way round.
float LerpAngle(float a, float b, float k) {
    // Wraps the difference into -180..180: from 350 to 10 it is -340, then 20, so the turn goes
    // forward through 360 and not back through 180.
    float d = std::fmod(b - a, 360.0f);
    if (d < 0) d += 360;
    if (d > 180) d -= 360;
    return a + d * k;
}
}  // namespace

void CameraFollow::LatePerFrame() {
    const float dt = Time::deltaTime();
    // Runs before the mode is chosen, so an orbit it ends gives way to the chase in the same
    // frame.
    SpringBack(dt);
    const GameObject* t = followTarget.get();
    if (!t) return;  // nothing to trail yet (the jeep spawns later)
    if (isPressDrag) {
        Orbit(dt);
        return;
    }
    Transform& self = transform();
    const float yaw = LerpAngle(self.eulerAngles().y, t->transform().eulerAngles().y,
                                Clamp01(rotationDamping * dt));
    const float y = self.position().y;
    const float wantedHeight =
        y + (t->transform().position().y + height - y) * Clamp01(heightDamping * dt);
    // The offset uses yaw alone and so is level; the height is then replaced by the damped one.
    Vec3 at = t->transform().position() - Euler(0, yaw, 0) * axis::Forward * distance;
    at.y = wantedHeight;
    self.SetPosition(at);
    self.LookAt(t->transform().position());
}

void CameraFollow::SpringBack(float dt) {
    // A change is found by comparing with the last values seen, so drags and mouse movement both
    // restart the 2 s wait.
    if (orbitX != oldOrbitX) {
        oldOrbitX = orbitX;
        orbitResetTimer = 2;
    }
    if (orbitY != oldOrbitY) {
        oldOrbitY = orbitY;
        orbitResetTimer = 2;
    }
    if (orbitResetTimer > 0) orbitResetTimer -= dt;
    // Springs back only with Man unset, orbitReset on, speed at least 5 and the wait over.
    if (!Man && orbitReset && ActiveVehicleSpeed() >= 5 && orbitResetTimer <= 0) {
        orbitX = 0;
        orbitY = 0;
        isPressDrag = false;
    }
}

void CameraFollow::Orbit(float dt) {
    // With useOnlyWhenHold set, the angles change through OnDrag alone and the mouse axes are
    // ignored.
    if (!useOnlyWhenHold) {
        const float mx = Input::GetAxis("Mouse X"), my = Input::GetAxis("Mouse Y");
        if (useSmoothOrbit) {
            // The smoothed pair holds the goal, and orbitX and orbitY close in on it, by a sixth
            // of the gap per frame at 60 fps.
            smoothedOrbitX += dt * (mx * orbitXSpeed * 10);
            smoothedOrbitY =
                Clamp(smoothedOrbitY - dt * my * orbitYSpeed * 10, minOrbitY, maxOrbitY);
            const float k = Clamp01(10 * dt);
            orbitX += (smoothedOrbitX - orbitX) * k;
            orbitY += (smoothedOrbitY - orbitY) * k;
        } else {
            orbitX += dt * mx * orbitXSpeed * 10;
            orbitY -= dt * my * orbitYSpeed * 10;
        }
    }
    orbitY = Clamp(orbitY, minOrbitY, maxOrbitY);
    UpdateOrbitPose(*followTarget);
    transform().SetPositionAndRotation(orbitPosition, orbitRotation);
}

void CameraFollow::UpdateOrbitPose(const GameObject& around) {
    orbitRotation = Euler(orbitY, orbitX, 0);
    // Steps back TPSDistance along the rotated view axis, so the target stays in the centre of the
    // view.
    orbitPosition = orbitRotation * Vec3(0, 0, -TPSDistance) + around.transform().position();
}

void CameraFollow::OnDrag(const ui::PointerEventData& data) {
    // No dt here, since delta is already a distance moved: 50 units at orbitXSpeed 10 turn the
    // orbit by 10 degrees.
    orbitX += data.delta.x * orbitXSpeed * 0.02f;
    orbitY = Clamp(orbitY - data.delta.y * orbitYSpeed * 0.02f, minOrbitY, maxOrbitY);
    if (const GameObject* t = followTarget.get()) UpdateOrbitPose(*t);
    isPressDrag = true;
}

}  // namespace rb
