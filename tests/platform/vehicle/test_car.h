/*
 * Builds the scene the vehicle tests drive in and moves it through time. The ground and the car go
 * into the harness the caller passes, and plain pointers come back. Inputs are then held on the
 * car, and stepping the harness lets them act.
 */
#pragma once
// A jeep-sized car on flat ground, for the vehicle tests.

#include <string>
#include <vector>

#include "platform/physics/physics_harness.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb::test {

// Flat terrain 2560 m square around the origin, its top at y = 0.
inline GameObject* MakeFlatGround(PhysicsHarness& h, const std::string& tag = "Untagged") {
    GameObject* g = h.Create("Ground");
    g->tag = tag;
    // 65 samples a side make 64 cells of 40 m, 2560 m in all, so a corner at -1280 centres the
    // terrain on the origin.
    constexpr int n = 65;
    g->AddComponent<TerrainCollider>(n, n, std::vector<float>(n * n, 0.0f), Vec2(40, 40),
                                     Vec3(-1280, 0, -1280));
    return g;
}

inline VehicleController* MakeCar(PhysicsHarness& h, const Vec3& at = Vec3(0, 1.0f, 0),
                                  const std::string& name = "Car") {
    GameObject* car = h.Create(name);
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

inline void Drive(VehicleController& vc, float throttle, float steer = 0, float brake = 0) {
    VehicleInputs in;
    in.throttle = throttle;
    in.steer = steer;
    in.brake = brake;
    vc.HoldInputs(in);
}

inline void Seconds(PhysicsHarness& h, float s) {
    // Adding a half rounds to the nearest step; the cast alone would lose one when the division
    // lands just under a whole number. 1 s gives 50.5, cut to 50 steps.
    h.Step(static_cast<int>(s / 0.02f + 0.5f));
}

}  // namespace rb::test
