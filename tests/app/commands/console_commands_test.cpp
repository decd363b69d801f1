// Console commands that move the jeep, played in the gameplay scene: where `place`
// leaves it, and numbers out of range that must never reach its state.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/core/scene.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class ConsoleCommandsTest : public test::GameFixture {};

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST_F(ConsoleCommandsTest, PlacePutsTheJeepOnTheGroundAtTheObjectUprightAndAtRest) {
    struct Case {
        int mode;
        const char* object;
    };
    // Mission triggers stand at or in the ground, spawn points and pickups above it.
    const Case kCases[] = {
        {0, "Mission_Pickers[0]/CheckPointStartF"},
        {0, "Mission_Pickers[0]/TimePointStartF"},
        {1, "Mission_Pickers[1]/CheckPointStartF"},
        {2, "Mission_Pickers[2]/TimePointStartF"},
        {3, "Mission_Pickers[3]/StuntMissions"},
        {0, "Env_One_Pos_For_Car[0]"},
        {1, "Env[1]/Pickups/Nos[0]"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.object);
        EnterGameplay(c.mode);
        Do("advance 1");
        Do("drive 1 0.5");  // placed while driving: it must still arrive at rest
        Do("advance 1");
        Do("drive 0 0");
        VehicleController* jeep = VehicleManager::ActiveVehicle();
        ASSERT_NE(jeep, nullptr);
        GameObject* target = session->engine().activeScene()->Find(c.object);
        ASSERT_NE(target, nullptr);
        Do(std::string("place ") + c.object);
        const Transform& car = jeep->transform();
        EXPECT_GT(glm::dot(car.up(), axis::Up), 0.999f) << "upright";
        EXPECT_NEAR(jeep->speed(), 0.0f, 1e-4f);
        const Vec3 placed = car.position();
        const Vec3 offset = placed - target->transform().position();
        EXPECT_LT(std::hypot(offset.x, offset.z), 0.01f) << "at the object's spot";

        Do("advance 1");
        // Its wheels took its weight where it was put: not dropped from the air, not
        // fallen through the ground, not thrown out of it.
        EXPECT_NEAR(car.position().y, placed.y, 0.3f);
        EXPECT_GT(glm::dot(car.up(), axis::Up), 0.95f);
    }
}

TEST_F(ConsoleCommandsTest, NumbersOutOfRangeAreRefusedAndTheJeepStaysFinite) {
    EnterGameplay(0);
    Do("advance 2");
    const char* kLines[] = {
        "roll 1e300",     "roll -1e39",     "roll 361",       "roll nan",      "drive 1e300 0",
        "drive 0 -1e300", "touch 1e300 10", "touch 10 -1e39", "advance 1e300", "frames 1e300",
    };
    for (const char* line : kLines) EXPECT_EQ(Cmd(line).rfind("error: ", 0), 0u) << line;
    Do("advance 2");
    VehicleController* jeep = VehicleManager::ActiveVehicle();
    ASSERT_NE(jeep, nullptr);
    EXPECT_TRUE(Finite(jeep->transform().position()));
    EXPECT_TRUE(std::isfinite(jeep->fuelModule.fuelAmount));
    const std::string state = Cmd("jeep");
    EXPECT_EQ(state.find("nan"), std::string::npos) << state;
    EXPECT_EQ(state.find("inf"), std::string::npos) << state;
    EXPECT_EQ(jeep->stateRestores(), 0) << "refused at the console, never reaching the jeep";
}

}  // namespace
}  // namespace rb
