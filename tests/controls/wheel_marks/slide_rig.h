#pragma once
// A car on flat ground for the wheel effects: driven up to speed, then flung into a
// handbrake turn, the way a player makes a jeep slide.

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/test_car.h"

namespace rb::test {

struct SlideRig {
    PhysicsHarness h;
    VehicleController* car = nullptr;

    explicit SlideRig(const std::string& groundTag = "Untagged") {
        MakeFlatGround(h, groundTag);
        car = MakeCar(h, Vec3(0, 1, 0));
        // Drawn wheels, as a jeep has: the car moves them after every frame.
        for (WheelSettings& w : car->wheels) w.model = h.Create("Wheel", &car->gameObject());
        Seconds(h, 0.5f);
    }
    // Full throttle straight ahead until the car goes `speed` m/s (or 10 s pass).
    void RunUpTo(float speed) {
        Drive(*car, 1);
        for (int i = 0; i < 500 && car->speed() < speed; ++i) h.Step();
    }
    // Off the throttle, the handbrake on and full lock: the rear wheels lock and the
    // tail swings out.
    void HandbrakeTurn() {
        VehicleInputs in;
        in.steer = 1;
        in.handbrake = 1;
        car->HoldInputs(in);
    }
};

}  // namespace rb::test
