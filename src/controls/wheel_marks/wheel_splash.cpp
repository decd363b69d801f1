/*
 * Decides for each wheel, late in the frame, whether it throws water, mud or nothing, and emits
 * the particles for it. Both particle systems are shared by the car's wheels, so a throw moves the
 * system to the wheel before emitting. What belongs to a wheel is its kind for this frame and its
 * two particle debts, which carry fractions of a particle from one frame to the next.
 */
#include "controls/wheel_marks/wheel_splash.h"

#include <algorithm>
#include <cmath>

#include "controls/feedback/wheel_grip.h"
#include "controls/water/water_area.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/surface.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb {

RB_CLASS_DEF(WheelSplash)

VehicleController* WheelSplash::vehicle() const {
    return gameObject().GetComponent<VehicleController>();
}

WheelSplash::Kind WheelSplash::Splashing(int wheel) const {
    if (wheel < 0 || wheel >= static_cast<int>(kinds_.size())) return Kind::None;
    return kinds_[static_cast<std::size_t>(wheel)];
}

ParticleSystem* WheelSplash::MakeSystem(const char* name, const Color& colour, float gravity) {
    GameObject* o = gameObject().scene().CreateObject(name);
    auto* p = o->AddComponent<ParticleSystem>();
    p->looping = true;
    p->emissionRate = 0;  // emitted by hand, wheel by wheel
    p->startLifetime = 0.8f;
    p->startSpeed = 3;
    p->startSize = 0.15f;
    p->sizeOverLifetime = 1.8f;
    p->gravityModifier = gravity;
    p->coneAngle = 35;
    p->radius = 0.3f;
    p->maxParticles = 400;
    p->startColor = colour;
    p->endColor = Color(colour.r, colour.g, colour.b, 0);
    // The first letters W and M give the two systems different seeds.
    p->randomSeed = 0x5A1u + static_cast<std::uint32_t>(name[0]);
    p->Play();
    return p;
}

void WheelSplash::OnFirstFrame() {
    water_ = MakeSystem("WaterSplash", WaterColor, 1.0f);
    mud_ = MakeSystem("MudSplash", MudColor, 1.3f);
}

void WheelSplash::OnDestroy() {
    if (ParticleSystem* p = water_.get()) Destroy(&p->gameObject());
    if (ParticleSystem* p = mud_.get()) Destroy(&p->gameObject());
}

void WheelSplash::Throw(ParticleSystem& system, float& debt, float rate, const Vec3& at,
                        float speed, float dt) {
    // The floor of 0.2 keeps a slow splash visible, such as mud from a wheel spinning on a nearly
    // still car.
    const float share = std::clamp(speed / std::max(FullSpeed, 0.1f), 0.2f, 1.0f);
    // Whole particles are emitted and the remainder is kept, so the rate holds at any frame rate.
    // Mud at half of FullSpeed and 60 frames a second adds 70 * 0.5 / 60 = 0.58: nothing on the
    // first frame, then one at 1.17 with 0.17 left over.
    debt += rate * share * dt;
    const int count = static_cast<int>(debt);
    if (count <= 0) return;
    debt -= static_cast<float>(count);
    system.transform().SetPositionAndRotation(at, LookRotation(axis::Up, axis::Forward));
    system.startSpeed = 1.5f + 4.0f * share;
    system.Emit(count);
}

void WheelSplash::LatePerFrame() {
    VehicleController* vc = vehicle();
    ParticleSystem* water = water_.get();
    ParticleSystem* mud = mud_.get();
    if (!vc || !water || !mud) return;
    const int n = vc->wheelCount();
    // Kinds are wiped every frame, before the body check, so Splashing reports None for a car
    // without a body. The debts are only resized, because they must survive between frames.
    kinds_.assign(static_cast<std::size_t>(n), Kind::None);
    waterDebt_.resize(static_cast<std::size_t>(n), 0);
    mudDebt_.resize(static_cast<std::size_t>(n), 0);
    const Rigidbody* body = vc->body();
    if (!body) return;
    const float dt = Time::deltaTime();
    const Engine& engine = gameObject().scene().engine();
    const Vec3 up = vc->transform().up();
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const float radius = vc->wheels[k].radius;
        const Vec3 bottom = vc->WheelPosition(i) - up * radius;
        Vec3 v = body->GetPointVelocity(vc->WheelPosition(i));
        v.y = 0;
        const float speed = glm::length(v);
        const float depth = WaterArea::DepthIn(engine, bottom);
        // Water is tested first and ends the wheel's turn, so a wheel never throws both. A wheel
        // too slow for a water splash still goes on to the mud test.
        if (depth > 0 && speed > WaterSpeed) {
            kinds_[k] = Kind::Water;
            // Raising the wheel's lowest point by the depth puts the splash on the water's
            // surface.
            Throw(*water, waterDebt_[k], WaterRate, bottom + axis::Up * depth, speed, dt);
            continue;
        }
        const WheelGrip grip = ReadWheelGrip(*vc, i);
        // Mud is recognised by identity: the ground must be the shared mud surface object itself,
        // not one with similar settings.
        const bool onMud = grip.contact && grip.ground && grip.ground == surfaces::Mud().get();
        if (onMud && (speed > MudSpeed || grip.slide > MudSlide)) {
            kinds_[k] = Kind::Mud;
            Throw(*mud, mudDebt_[k], MudRate, bottom, speed, dt);
        }
    }
}

}  // namespace rb
