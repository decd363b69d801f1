/*
 * Measures a wheel's sideways speed over the ground from the body's velocity at that wheel, adds
 * the forward part for a rear wheel under the handbrake, then maps the result to a 0..1 slide.
 */
#include "controls/wheel_marks/wheel_slide.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb {

float WheelSlipSpeed(const VehicleController& car, int wheel) {
    if (wheel < 0 || wheel >= car.wheelCount() || !car.WheelInContact(wheel)) return 0;
    const Rigidbody* body = car.body();
    if (!body) return 0;
    const WheelSettings& w = car.wheels[static_cast<std::size_t>(wheel)];
    const Transform& t = car.transform();
    const Vec3 up = t.up();
    const float steer = w.front ? car.steering.angle : 0.0f;
    // Front wheels roll along the steered direction, so following the steering through a turn does
    // not itself count as slip.
    const Vec3 rolling = AngleAxis(steer, up) * t.forward();
    const Vec3 axle = glm::normalize(glm::cross(up, rolling));
    const Vec3 v = body->GetPointVelocity(car.WheelPosition(wheel));
    float slip = std::fabs(glm::dot(v, axle));
    // The handbrake holds the rear wheels still: the ground runs under them at the
    // car's speed.
    if (!w.front && car.lastInputs().handbrake > 0.5f)
        slip = std::hypot(slip, glm::dot(v, rolling));
    return std::isfinite(slip) ? slip : 0.0f;
}

float WheelSlide(const VehicleController& car, int wheel) {
    const float slip = WheelSlipSpeed(car, wheel);
    // A slip of 3 m/s gives (3 - 1) / (5 - 1) = 0.5.
    return std::clamp((slip - kSlideFreeSpeed) / (kFullSlideSpeed - kSlideFreeSpeed), 0.0f, 1.0f);
}

}  // namespace rb
