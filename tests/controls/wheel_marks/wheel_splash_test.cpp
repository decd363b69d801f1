// Splashes: water from wheels moving in water, mud from wheels fast or sliding on mud,
// nothing from a car standing in either or driving on dry ground.

#include "controls/wheel_marks/wheel_splash.h"

#include <gtest/gtest.h>

#include "controls/water/water_area.h"
#include "controls/water/water_rig.h"
#include "controls/wheel_marks/slide_rig.h"
#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/surface.h"

namespace rb {
namespace {

using Kind = WheelSplash::Kind;

int Wheels(const WheelSplash& s, Kind kind) {
    int n = 0;
    for (int i = 0; i < 4; ++i) n += s.Splashing(i) == kind ? 1 : 0;
    return n;
}

struct SplashRig : test::SlideRig {
    WheelSplash* splash = nullptr;
    explicit SplashRig(const std::string& tag = "Untagged") : test::SlideRig(tag) {
        car->groundDetection.preset = MakeDefaultGroundPreset();
        splash = car->gameObject().AddComponent<WheelSplash>();
        h.Step();
    }
    // Water 0.3 m deep from z = 10 to 110, along the car's way.
    WaterArea* Pond() { return test::MakeWater(h, Vec3(0, 0.3f, 60), 90, 40, 10, "Pond"); }
};

TEST(WheelSplashTest, DryGroundThrowsNothing) {
    SplashRig rig;
    rig.RunUpTo(14);
    test::Seconds(rig.h, 0.5f);
    EXPECT_EQ(Wheels(*rig.splash, Kind::None), 4);
    EXPECT_EQ(rig.splash->water()->particleCount(), 0);
    EXPECT_EQ(rig.splash->mud()->particleCount(), 0);
}

TEST(WheelSplashTest, WheelsMovingInWaterSplashWater) {
    SplashRig rig;
    rig.Pond();
    rig.RunUpTo(9);
    for (int i = 0; i < 300 && rig.car->transform().position().z < 30; ++i) rig.h.Step();
    ASSERT_GT(rig.car->transform().position().z, 30) << "in the pond";
    EXPECT_EQ(Wheels(*rig.splash, Kind::Water), 4);
    EXPECT_GT(rig.splash->water()->particleCount(), 10);
    EXPECT_EQ(rig.splash->mud()->particleCount(), 0);
    // The splash rises from the water's surface, not from under it.
    for (const Particle& p : rig.splash->water()->particles())
        EXPECT_GT(rig.splash->water()->WorldPosition(p).y, 0.0f);
}

TEST(WheelSplashTest, ACarStandingInWaterThrowsNothing) {
    SplashRig rig;
    rig.Pond();
    rig.car->PlaceAt(Vec3(0, 1, 40), Identity());
    test::Seconds(rig.h, 1);
    EXPECT_EQ(Wheels(*rig.splash, Kind::None), 4);
    EXPECT_EQ(rig.splash->water()->particleCount(), 0);
}

TEST(WheelSplashTest, MudSplashesWhenTheWheelsAreFastOrSliding) {
    SplashRig rig("MudSand");
    rig.RunUpTo(4);
    EXPECT_EQ(Wheels(*rig.splash, Kind::Mud), 0) << "slow on mud: no splash";
    rig.RunUpTo(rig.splash->MudSpeed + 2);
    test::Seconds(rig.h, 0.2f);
    EXPECT_EQ(Wheels(*rig.splash, Kind::Mud), 4) << "fast on mud";
    EXPECT_GT(rig.splash->mud()->particleCount(), 5);
    const Color c = rig.splash->mud()->startColor;
    EXPECT_LT(c.b, c.r) << "brown, not water";
}

}  // namespace
}  // namespace rb
