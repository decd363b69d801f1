#pragma once
// A jeep-sized car on flat ground of one surface, for the feedback tests.

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_harness.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb::test {

// Flat terrain 2560 m square around the origin, its top at y = 0.
inline GameObject* MakeGround(PhysicsHarness& h, const std::string& tag) {
    GameObject* g = h.Create("Ground");
    g->tag = tag;
    constexpr int n = 65;
    g->AddComponent<TerrainCollider>(n, n, std::vector<float>(n * n, 0.0f), Vec2(40, 40),
                                     Vec3(-1280, 0, -1280));
    return g;
}

inline VehicleController* MakeJeep(PhysicsHarness& h, const Vec3& at) {
    GameObject* car = h.Create("Car");
    car->transform().SetPosition(at);
    auto* vc = car->AddComponent<VehicleController>();
    car->AddComponent<BoxCollider>(Vec3(1.9f, 0.9f, 4.2f));
    auto* body = car->AddComponent<Rigidbody>(1500.0f);
    body->SetCenterOfMass({0, -0.25f, 0});
    const float x = 0.9f, z = 1.35f;
    vc->wheels = {{.position = {-x, -0.1f, z}, .radius = 0.42f, .front = true, .left = true},
                  {.position = {x, -0.1f, z}, .radius = 0.42f, .front = true},
                  {.position = {-x, -0.1f, -z}, .radius = 0.42f, .left = true},
                  {.position = {x, -0.1f, -z}, .radius = 0.42f}};
    return vc;
}

inline void Hold(VehicleController& vc, float throttle, float handbrake = 0) {
    VehicleInputs in;
    in.throttle = throttle;
    in.handbrake = handbrake;
    vc.HoldInputs(in);
}

inline void Seconds(PhysicsHarness& h, float s) {
    h.Step(static_cast<int>(s / 0.02f + 0.5f));
}

}  // namespace rb::test
