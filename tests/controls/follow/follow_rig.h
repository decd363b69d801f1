#pragma once
// A car the rigs can measure: no wheels, no collider and no gravity, so the speed a
// test gives it stays.

#include "platform/input/input_system.h"
#include "platform/physics/physics_harness.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb::test {

struct FollowRig {
    PhysicsHarness h;
    InputSystem input{h.engine()};
    GameObject* car = nullptr;
    VehicleController* vehicle = nullptr;

    FollowRig() {
        car = h.Create("Car");
        vehicle = car->AddComponent<VehicleController>();
        car->AddComponent<Rigidbody>(1500.0f)->SetUseGravity(false);
    }
    void SetSpeed(float forward) {
        vehicle->body()->SetVelocity(car->transform().forward() * forward);
    }
    void Frame(float dt) { h.engine().RunFrame(dt); }
};

}  // namespace rb::test
