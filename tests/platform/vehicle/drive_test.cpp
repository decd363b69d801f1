// The vehicle on flat ground: speed, fuel, gears, differentials, ground surfaces and
// trigger pads.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "platform/vehicle/vehicle_manager.h"
#include "test_car.h"

namespace rb::test {
namespace {

// Drives cars from MakeCar through simulated time in a PhysicsHarness and judges them by the
// motion, gear, wheel forces and trigger calls that result. A test usually builds its ground, lets
// the car settle on its springs, sets inputs with Drive and then advances the world with Seconds
// or Step, the inputs staying held until they are changed. Cars face +z and speed() is signed, so
// reversing reads as negative. Each harness is local to its test or helper run, but
// VehicleManager's state is static and outlives it.
TEST(VehicleDrive, FullThrottleReachesAPlausibleTopSpeedAndShiftsUp) {
    PhysicsHarness h;
    MakeFlatGround(h);
    // Forty seconds of driving at under 56 m/s can cover 2240 m, so the car starts far back along
    // -z and the run passes through the origin.
    VehicleController* vc = MakeCar(h, Vec3(0, 1, -1200));
    Seconds(h, 1);  // settle on the springs
    EXPECT_NEAR(vc->speed(), 0, 0.2f);
    Drive(*vc, 1);
    Seconds(h, 5);
    const float early = vc->speed();
    EXPECT_GT(early, 8) << "0 to 30 km/h in well under 5 s";
    Seconds(h, 30);
    const float late = vc->speed();
    Seconds(h, 5);
    // A jeep tops out between about 110 and 200 km/h, and has got there.
    EXPECT_GT(vc->speed(), 30);
    EXPECT_LT(vc->speed(), 56);
    EXPECT_NEAR(vc->speed(), late, 1.5f);
    EXPECT_GE(vc->currentGear(), 4);
    EXPECT_EQ(vc->WheelsOffTheGround(), 0);
    // Straight ahead: no drift sideways worth the name.
    EXPECT_NEAR(vc->transform().position().x, 0, 3);
}

TEST(VehicleDrive, EngineStopsWhenTheFuelRunsOut) {
    PhysicsHarness h;
    MakeFlatGround(h);
    VehicleController* vc = MakeCar(h, Vec3(0, 1, -600));
    vc->fuelModule.SetFuel(0.15f);
    Seconds(h, 1);
    Drive(*vc, 1);
    float peak = 0;
    // The cap of 3000 steps makes a car that burns no fuel fail the assertion below rather than
    // loop without end.
    for (int i = 0; i < 60 * 50 && !vc->fuelModule.empty(); ++i) {
        h.Step();
        peak = std::max(peak, vc->speed());
    }
    ASSERT_TRUE(vc->fuelModule.empty()) << "full throttle burns 0.15 l within a minute";
    EXPECT_FALSE(vc->powertrain.engine.running);
    EXPECT_GT(peak, 5);
    Seconds(h, 15);
    EXPECT_LT(vc->speed(), peak * 0.6f) << "rolling out with the engine off";
    EXPECT_EQ(vc->fuelModule.fuelAmount, 0);
    for (int w = 0; w < vc->wheelCount(); ++w) EXPECT_EQ(vc->WheelDriveForce(w), 0);

    // Fuel back in: it drives again.
    vc->fuelModule.SetFuel(5);
    // The car may still be rolling and the throttle is still held from the first Drive, so the
    // gain is measured from the present speed. Nothing restarts the engine by hand: fuel alone
    // must bring it back.
    const float before = vc->speed();
    Seconds(h, 3);
    EXPECT_TRUE(vc->powertrain.engine.running);
    EXPECT_GT(vc->speed(), before + 2);
}

TEST(VehicleDrive, BrakeFromStandstillReversesAndThrottleGoesBackToFirst) {
    PhysicsHarness h;
    MakeFlatGround(h);
    VehicleController* vc = MakeCar(h);
    Seconds(h, 1);
    // There is no separate reverse input: holding the brake at a standstill has to select gear -1
    // by itself.
    Drive(*vc, 0, 0, 1);
    Seconds(h, 3);
    EXPECT_EQ(vc->currentGear(), -1);
    EXPECT_LT(vc->speed(), -2);
    EXPECT_LT(vc->transform().position().z, -2);
    Drive(*vc, 1);  // the throttle brakes while reversing, then drives forward
    Seconds(h, 5);
    EXPECT_GE(vc->currentGear(), 1);
    EXPECT_GT(vc->speed(), 2);
}

TEST(VehicleDrive, SteeringRightTurnsTheHeadingRight) {
    PhysicsHarness h;
    MakeFlatGround(h);
    VehicleController* vc = MakeCar(h);
    Seconds(h, 1);
    Drive(*vc, 0.5f, 1);
    Seconds(h, 3);
    EXPECT_GT(vc->transform().position().x, 1);
    const float heading = vc->heading();
    EXPECT_GT(heading, 20);
    EXPECT_LT(heading, 180);
}

// The index goes to powertrain.differential(): 0 is rear drive, 1 open four-wheel drive and 2
// locked four-wheel drive.
struct DriveCase {
    int differential;
    bool frontDriven;
};

class VehicleDifferential : public ::testing::TestWithParam<DriveCase> {};

TEST_P(VehicleDifferential, DecidesWhichWheelsDrive) {
    PhysicsHarness h;
    MakeFlatGround(h);
    VehicleController* vc = MakeCar(h);
    Seconds(h, 1);
    vc->powertrain.transmission.SetOutput(vc->powertrain.differential(GetParam().differential));
    Drive(*vc, 1);
    Seconds(h, 0.6f);
    for (int w = 0; w < vc->wheelCount(); ++w) {
        const bool front = vc->wheels[static_cast<std::size_t>(w)].front;
        // The rear wheels must pull in all three modes; a front wheel without drive must read
        // exactly zero, not merely little.
        if (front && !GetParam().frontDriven)
            EXPECT_EQ(vc->WheelDriveForce(w), 0) << "wheel " << w;
        else
            EXPECT_GT(vc->WheelDriveForce(w), 100) << "wheel " << w;
    }
    EXPECT_GT(vc->speed(), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, VehicleDifferential,
                         ::testing::Values(DriveCase{0, false}, DriveCase{1, true},
                                           DriveCase{2, true}));

// A slope of 32 degrees on grippy rock with a wheel lifted: rear drive and open
// four-wheel drive lose drive through the light wheels, the locked one keeps climbing.
TEST(VehicleDrive, DifferentialsClimbASteepSlopeDifferently) {
    // Builds a fresh world for each differential, so runs differ in nothing else, and returns the
    // height reached after 6 s.
    auto climb = [](int differential) {
        PhysicsHarness h;
        GameObject* ramp = h.Create("Ramp");
        ramp->tag = "Rock";
        ramp->transform().SetPositionAndRotation({0, -5, 40}, Euler(-32, 0, 0));
        ramp->AddComponent<BoxCollider>(Vec3(30, 10, 120));
        // The car starts on the slope, facing up it.
        VehicleController* vc = MakeCar(h, Vec3(0, 0, 0));
        vc->transform().SetPositionAndRotation({0, 0.2f + 0.0f, 0}, Euler(-32, 0, 0));
        // Local y 5 is the top face of the 10 m high box, and z -50 lies 10 m in from the lower
        // end of its 120 m length. The 1.4 m is added in world space, straight up, to clear the
        // surface.
        vc->transform().SetPosition(ramp->transform().TransformPoint({0, 5, -50}) +
                                    Vec3(0, 1.4f, 0));
        vc->powertrain.transmission.SetOutput(vc->powertrain.differential(differential));
        vc->tyreFriction = 1.0f;
        Drive(*vc, 1);
        Seconds(h, 6);
        return vc->transform().position().y;
    };
    // Repeats the ramp pose and offset used in climb, and must change with them. The height comes
    // to -5 + 5 cos 32 - 50 sin 32 + 1.4, about -25.9, so the climbs below are compared with it
    // and not with zero.
    const float start = [] {
        PhysicsHarness h;
        GameObject* ramp = h.Create("Ramp");
        ramp->transform().SetPositionAndRotation({0, -5, 40}, Euler(-32, 0, 0));
        return ramp->transform().TransformPoint({0, 5, -50}).y + 1.4f;
    }();
    const float rear = climb(0), open4 = climb(1), locked = climb(2);
    EXPECT_GT(locked, start + 5) << "locked four-wheel drive climbs";
    EXPECT_GT(locked, rear + 1);
    // Only a difference is asked for here; neither of the two is required to climb higher.
    EXPECT_NE(rear, open4);
}

// Coasting from 15 m/s on each ground: sand bogs the car down sooner than rock.
float CoastDistance(const std::string& tag) {
    PhysicsHarness h;
    MakeFlatGround(h, tag);
    VehicleController* vc = MakeCar(h, Vec3(0, 1, -300));
    vc->powertrain.transmission.SetOutput(vc->powertrain.differential(2));
    Seconds(h, 1);
    Drive(*vc, 1);
    while (vc->speed() < 15 && vc->transform().position().z < 500) h.Step();
    // Measuring starts where the run-up ended, so the distance a ground needs for gaining speed is
    // not counted.
    const float from = vc->transform().position().z;
    Drive(*vc, 0);
    // The time is fixed, so the result is the distance rolled in 12 s, whether or not the car has
    // stopped by then.
    Seconds(h, 12);
    return vc->transform().position().z - from;
}

TEST(VehicleDrive, SandSlowsTheCarMoreThanRock) {
    const float sand = CoastDistance("MudSand");
    const float rock = CoastDistance("Rock");
    EXPECT_GT(sand, 5);
    EXPECT_LT(sand, rock * 0.6f) << "sand " << sand << " m, rock " << rock << " m";
}

TEST(VehicleDrive, WheelRaysPassThroughATriggerPad) {
    struct Counter : Behaviour {
        int enters = 0, stays = 0, exits = 0;
        void OnTriggerEnter(Collider&) override { ++enters; }
        void OnTriggerStay(Collider&) override { ++stays; }
        void OnTriggerExit(Collider&) override { ++exits; }
    };
    PhysicsHarness h;
    MakeFlatGround(h);
    GameObject* pad = h.Create("Pad");
    // The pad is 1 m high and 4 m deep, so it fills y 0 to 1 and z 18 to 22, right across the
    // car's path.
    pad->transform().SetPosition({0, 0.5f, 20});
    pad->AddComponent<BoxCollider>(Vec3(8, 1, 4))->SetTrigger(true);
    auto* counter = pad->AddComponent<Counter>();
    VehicleController* vc = MakeCar(h);
    Seconds(h, 1);
    const float rideHeight = vc->transform().position().y;
    Drive(*vc, 0.6f);
    float lowest = rideHeight;
    // Going on to z 45 puts the whole car well past the pad's far edge at 22, so the exit has been
    // reported before the counts are read.
    while (vc->transform().position().z < 45) {
        h.Step();
        lowest = std::min(lowest, vc->transform().position().y);
    }
    // One enter and one exit for the whole pass: the car's parts must not be reported separately.
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(counter->exits, 1);
    EXPECT_GT(counter->stays, 0);
    EXPECT_GT(lowest, rideHeight - 0.15f) << "the car rode on the ground, not into the pad";
}

TEST(VehicleManagerTest, NewestCarIsActiveAndAGoneCarFallsBackToTheIndex) {
    PhysicsHarness h;
    MakeFlatGround(h);
    VehicleController* a = MakeCar(h, Vec3(-5, 1, 0), "A");
    VehicleController* b = MakeCar(h, Vec3(5, 1, 0), "B");
    h.Step();
    EXPECT_EQ(VehicleManager::ActiveVehicle(), b);
    EXPECT_EQ(VehicleManager::overview.previous.get(), a);
    VehicleManager::SetActive(*a);
    EXPECT_EQ(VehicleManager::ActiveVehicle(), a);
    EXPECT_EQ(VehicleManager::activeVehicleIndex, 0);
    Destroy(&a->gameObject());
    h.Step();
    // With A destroyed, B is the one car left, so index 0, which stood for A before, must now find
    // B.
    VehicleManager::activeVehicleIndex = 0;
    EXPECT_EQ(VehicleManager::ActiveVehicle(), b);
    // An index past the end gives no car; it is not clamped to the last one.
    VehicleManager::activeVehicleIndex = 7;
    EXPECT_EQ(VehicleManager::ActiveVehicle(), nullptr);
    // The index is static, so a 7 left here would carry over into later tests in the same process.
    VehicleManager::activeVehicleIndex = 0;
}

}  // namespace
}  // namespace rb::test
