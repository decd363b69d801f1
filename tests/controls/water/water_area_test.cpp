// Water on flat ground: where it is deep, and a car driven into it slowed but never
// held.

#include "controls/water/water_area.h"

#include <gtest/gtest.h>

#include "controls/water/water_rig.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/test_car.h"

namespace rb {
namespace {

using test::Drive;
using test::MakeCar;
using test::MakeFlatGround;
using test::Seconds;

// Water 0.4 m deep over the flat ground, its axis through (0, 0, 30) along world Z.
WaterArea* MakeWater(PhysicsHarness& h) {
    return test::MakeWater(h, Vec3(0, 0.4f, 30), 90, 20, 8);
}

TEST(WaterAreaTest, DepthFollowsTheSurfaceAndTheCapsule) {
    PhysicsHarness h;
    // Turned 90 degrees: the local X axis runs along world -Z.
    WaterArea* w = MakeWater(h);
    h.Step();
    const struct {
        Vec3 at;
        float depth;
    } cases[] = {
        {{0, 0, 30}, 0.4f},     // on the bed at the centre
        {{0, 0.3f, 30}, 0.1f},  // nearer the surface
        {{0, 0.5f, 30}, 0},     // above it
        {{7.5f, 0, 30}, 0.4f},  // just inside the side
        {{8.5f, 0, 30}, 0},     // just outside it
        {{0, 0, 57}, 0.4f},     // far along the axis, inside the rounded end
        {{0, 0, 59}, 0},        // past the end
        {{0, 0, 3}, 0.4f},      // the other end
        {{5, 0, 53}, 0.4f},     // in the rounded end, off the axis
        {{7, 0, 56}, 0},        // outside the rounded end's curve
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << "," << c.at.z);
        EXPECT_NEAR(w->DepthAt(c.at), c.depth, 1e-4f);
        EXPECT_NEAR(WaterArea::DepthIn(h.engine(), c.at), c.depth, 1e-4f);
    }
    w->gameObject().SetActive(false);
    EXPECT_EQ(WaterArea::DepthIn(h.engine(), Vec3(0, 0, 30)), 0) << "hidden water is dry";
}

// Drives a car straight from z = 0 at full throttle for `seconds`; returns it.
VehicleController* DriveThrough(PhysicsHarness& h, float seconds) {
    test::MakeFlatGround(h);
    VehicleController* car = MakeCar(h, Vec3(0, 1, 0));
    Seconds(h, 0.5f);
    Drive(*car, 1);
    Seconds(h, seconds);
    return car;
}

TEST(WaterAreaTest, ACarInTheWaterIsSlowedAndDrivesOut) {
    float dry = 0;
    {
        PhysicsHarness h;
        VehicleController* car = DriveThrough(h, 8);
        dry = car->transform().position().z;
    }
    PhysicsHarness h;
    WaterArea* w = MakeWater(h);  // along the car's way, z 2 to 58: it drives in, then out
    VehicleController* car = DriveThrough(h, 8);
    const float wet = car->transform().position().z;
    EXPECT_LT(wet, dry - 5) << "the water held it back";
    EXPECT_GT(wet, 58 + 2) << "and it came out the far side";
    EXPECT_EQ(w->WetShare(*car), 0);
}

TEST(WaterAreaTest, ACarStoppedInTheWaterStartsAgain) {
    PhysicsHarness h;
    MakeFlatGround(h);
    WaterArea* w = MakeWater(h);
    VehicleController* car = MakeCar(h, Vec3(0, 1, 30));
    Seconds(h, 1);
    ASSERT_EQ(w->WetShare(*car), 1) << "every wheel stands in it";
    const Vec3 settled = car->transform().position();
    Seconds(h, 1);
    EXPECT_LT(glm::length(car->transform().position() - settled), 0.02f)
        << "the water pushes nothing";
    Drive(*car, 1);
    Seconds(h, 3);
    EXPECT_GT(car->speed(), 3) << "drag fades at a standstill, so the engine wins";
}

}  // namespace
}  // namespace rb
