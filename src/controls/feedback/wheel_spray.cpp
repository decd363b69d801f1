/*
 * Drives one particle emitter per wheel from that wheel's grip reading. The emitters are made once
 * and keep playing; each frame sets their rate, colour, position, direction and speed, or drops
 * the rate to zero. Index i means the same wheel in both lists and in the vehicle.
 */
#include "controls/feedback/wheel_spray.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/feedback/wheel_grip.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb {

RB_CLASS_DEF(WheelSpray)

VehicleController* WheelSpray::vehicle() const {
    return gameObject().GetComponent<VehicleController>();
}

// False for an index out of range, which covers every wheel until the first frame has filled the
// list.
bool WheelSpray::Spraying(int wheel) const {
    return wheel >= 0 && wheel < static_cast<int>(spraying_.size()) &&
           spraying_[static_cast<std::size_t>(wheel)];
}

ParticleSystem* WheelSpray::spray(int wheel) const {
    if (wheel < 0 || wheel >= static_cast<int>(sprays_.size())) return nullptr;
    return sprays_[static_cast<std::size_t>(wheel)].get();
}

// White when the wheel has no emitter. Otherwise the last colour set, which remains after the
// wheel stops spraying.
Color WheelSpray::SprayColour(int wheel) const {
    const ParticleSystem* p = spray(wheel);
    return p ? p->startColor : Color::White();
}

void WheelSpray::OnFirstFrame() {
    const VehicleController* vc = vehicle();
    if (!vc) return;
    for (int i = 0; i < vc->wheelCount(); ++i) {
        GameObject* o =
            gameObject().scene().CreateObject("Spray[" + std::to_string(i) + "]", &gameObject());
        auto* p = o->AddComponent<ParticleSystem>();
        p->looping = true;
        p->emissionRate = 0;
        p->startLifetime = 0.9f;
        p->startSpeed = 3.5f;
        p->startSize = 0.35f;
        p->sizeOverLifetime = 3;
        p->gravityModifier = 0.6f;
        p->coneAngle = 30;
        p->radius = 0.25f;
        p->maxParticles = 160;
        // A different seed for each wheel (977, 1108, 1239 and so on), fixed so that it is the
        // same on every run.
        p->randomSeed = 977u + static_cast<std::uint32_t>(i) * 131u;
        p->Play();
        sprays_.emplace_back(p);
    }
    // Sized to match sprays_, because PerFrame indexes both with the same k.
    spraying_.assign(sprays_.size(), false);
}

void WheelSpray::PerFrame() {
    const VehicleController* vc = vehicle();
    if (!vc) return;
    const Rigidbody* body = vc->body();
    const Vec3 velocity = body ? body->velocity() : Vec3(0);
    for (std::size_t k = 0; k < sprays_.size(); ++k) {
        ParticleSystem* p = sprays_[k].get();
        if (!p) continue;
        const WheelGrip wheel = ReadWheelGrip(*vc, static_cast<int>(k));
        const float spin = std::fabs(wheel.treadSpeed);
        const bool on =
            wheel.contact && wheel.loose && (wheel.slide > SlipToSpray || spin > FastWheelSpeed);
        spraying_[k] = on;
        if (!on) {
            p->emissionRate = 0;
            continue;
        }
        // Slide and tread speed add up: slide 0.3 with 5 m/s gives 0.5, so 45 particles a second
        // at the default MaxRate. The floor of 0.2 keeps the spray visible if the trigger fields
        // are set very low.
        const float hard = std::clamp(wheel.slide + spin / 25.0f, 0.2f, 1.0f);
        p->emissionRate = MaxRate * hard;
        // Read without a null check because wheel.loose is true only when there is a ground
        // preset.
        const Vec4 c = wheel.ground->dustColor;
        p->startColor = Color(c.x, c.y, c.z, 0.85f);
        p->endColor = Color(c.x, c.y, c.z, 0);
        // Thrown back from the tyre against the way it turns, and up.
        const Vec3 forward = vc->transform().forward();
        // Flips the throw when the tread runs backwards, so a reversing wheel sprays toward the
        // front.
        const float turning = wheel.treadSpeed >= 0 ? 1.0f : -1.0f;
        Vec3 throwDir = -forward * turning + axis::Up * 0.7f;
        // The body's motion drags the spray back a little. The speed test avoids normalizing a
        // vector near zero, which has no usable direction.
        if (glm::length(velocity) > 1) throwDir += -glm::normalize(velocity) * 0.3f;
        p->transform().SetPositionAndRotation(wheel.contactPoint + axis::Up * 0.1f,
                                              LookRotation(glm::normalize(throwDir)));
        // Replaces the starting 3.5 with 2.5 at rest, rising to 7.5 from 20 m/s of tread upward.
        p->startSpeed = 2.5f + std::min(spin, 20.0f) * 0.25f;
    }
}

}  // namespace rb
