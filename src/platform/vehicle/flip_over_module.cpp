#include "platform/vehicle/flip_over_module.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb {

bool FlipOverModule::IsOverturned() const {
    const VehicleController* c = controller();
    if (!c) return false;
    return glm::dot(c->transform().up(), axis::Up) < upThreshold;
}

bool FlipOverModule::FlipOver() {
    VehicleController* c = controller();
    if (!c || flipping_ || !c->isActiveAndEnabled()) return false;
    c->StartRoutine(FlipOverRoutine(), "FlipOver");
    return flipping_;
}

Routine FlipOverModule::FlipOverRoutine() {
    VehicleController* c = controller();
    Rigidbody* body = c ? c->body() : nullptr;
    if (!body) co_return;
    flipping_ = true;
    const Vec3 start = body->position();
    const Quat from = body->rotation();
    // Upright about the car's heading: keep where it points, lose the roll and pitch.
    Vec3 fwd = from * axis::Forward;
    fwd.y = 0;
    if (glm::length(fwd) < 1e-3f) fwd = from * axis::Up;  // nose straight up or down
    fwd.y = 0;
    if (glm::length(fwd) < 1e-3f) fwd = axis::Forward;
    const Quat to = LookRotation(glm::normalize(fwd), axis::Up);
    const float duration = std::max(flipDuration, 0.02f);
    for (float t = 0; t < duration;) {
        co_await NextPhysicsStep();
        t += Time::kFixedDeltaTime;
        const float k = std::min(t / duration, 1.0f);
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
        body->SetPosition(start + axis::Up * (liftHeight * k));
        body->SetRotation(glm::slerp(from, to, k));
    }
    flipping_ = false;
    overturnedFor_ = 0;
    // Set down upright at rest: it drives off from a standing start, like any placement.
    c->ToStandingStart();
}

}  // namespace rb
