// The starter jeep driven from a spawn straight into the ford on its track, in every
// open map: slowed by the water, and out on the far side.

#include <gtest/gtest.h>

#include <cmath>

#include "controls/water/water_area.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

const char* const kSpawnArrays[] = {"Env_One_Pos_For_Car", "Env_Two_Pos_For_Car",
                                    "Env_Three_Pos_For_Car"};

class FordDriveTest : public test::GameFixture, public ::testing::WithParamInterface<int> {
  protected:
    struct Run {
        float wetSpeed = 0;   // at the ford's middle
        float dryAfter = -1;  // seconds from the spawn until 12 m past the water (-1: never)
    };
    // From the spawn the ford's track starts at, full throttle straight on.
    Run Drive(WaterArea& ford) {
        Do(Cat("place ", kSpawnArrays[GetParam()], "[3]"));
        Do("advance 0.5");
        Do("drive 1 0");
        const Vec3 centre = ford.transform().position();
        const Vec3 along = ford.transform().forward();
        const VehicleController* vc = VehicleManager::ActiveVehicle();
        Run run;
        for (int step = 0; step < 300; ++step) {
            Do("advance 0.05");
            const float past = glm::dot(vc->transform().position() - centre, along);
            if (run.wetSpeed == 0 && past > 0) run.wetSpeed = vc->speed();
            if (past > ford.Radius + 12) {
                run.dryAfter = 0.05f * static_cast<float>(step + 1);
                break;
            }
        }
        Do("drive 0 0");
        return run;
    }
};

TEST_P(FordDriveTest, TheJeepGetsThroughTheFordSlowerThanOverDryGround) {
    EnterGameplay(GetParam());
    Do("click USE_Winch");
    Scene& scene = *session->engine().activeScene();
    GameObject* ford = scene.Find(Cat("Env[", GetParam(), "]/Ford1"));
    ASSERT_NE(ford, nullptr);
    auto* water = ford->GetComponent<WaterArea>();
    ASSERT_NE(water, nullptr);
    ASSERT_NE(VehicleManager::ActiveVehicle(), nullptr);

    const Run wet = Drive(*water);
    water->Drag = 0;  // the same bed, no water's drag
    const Run dry = Drive(*water);
    ASSERT_GT(dry.dryAfter, 0) << "the jeep crosses the dug bed";
    EXPECT_GT(wet.dryAfter, 0) << "and gets out of the water";
    EXPECT_LT(wet.wetSpeed, dry.wetSpeed - 1) << "the water slows it";
    EXPECT_GT(wet.wetSpeed, 2) << "but never stops it";
    EXPECT_GT(wet.dryAfter, dry.dryAfter);
}

INSTANTIATE_TEST_SUITE_P(OpenMaps, FordDriveTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace rb
