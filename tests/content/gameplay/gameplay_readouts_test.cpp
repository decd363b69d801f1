// What a driver reads on the gameplay HUD: the speed read-out follows the jeep in the
// unit the player chose, the rev bar rises with the revs, "GO!" shows for a moment at
// the end of a countdown, and a run's strip tells the distance to the next gate.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "gameplay/manager/game_manager.h"
#include "gameplay/missions/next_gate.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

// Drives the real game through console commands and compares HUD text, active flags and the rev
// bar's fill with values taken from the engine itself. Both tests enter the forest scene first,
// then alternate between letting game time pass and reading the HUD. Expected speeds and distances
// are worked out here from the jeep's own state, so a read-out cannot pass by agreeing with
// itself.
class GameplayReadoutsTest : public test::GameFixture {
  protected:
    void EnterForest() {
        EnterGameplay(0);
        Do("click USE_Winch");
    }
    // Takes the fifth number of the reply. A reply with fewer numbers yields 0, since the array
    // starts zeroed.
    float JeepSpeed() {
        std::istringstream in(Cmd("jeep"));
        float v[5] = {};
        for (float& f : v) in >> f;
        return v[4];
    }
    GameObject& Object(const std::string& name) {
        GameObject* o = session->engine().activeScene()->Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
};

TEST_F(GameplayReadoutsTest, TheSpeedReadOutFollowsTheJeepInTheChosenUnit) {
    const struct {
        int unit;
        const char* label;
        float perMs;
    } units[] = {{0, "km/h", 3.6f}, {1, "mph", 2.2369363f}};
    for (const auto& u : units) {
        SCOPED_TRACE(u.label);
        StartGame();
        // Set before the scene is entered, so the HUD comes up with the unit already chosen.
        Prefs::SetInt("SpeedUnit", u.unit);
        EnterForest();
        Do("place Env_One_Pos_For_Car[4]");
        Do("frames 2");
        EXPECT_EQ(Cmd("text SpeedUnit"), u.label);
        EXPECT_EQ(Cmd("text SpeedText"), "0");
        auto* revs = Object("RevFill").GetComponent<ui::Image>();
        ASSERT_NE(revs, nullptr);
        // The baseline has to be read before the throttle goes down.
        const float idleRevs = revs->fillAmount();
        Do("drive 1 0");
        float fastest = 0, mostRevs = 0;
        for (int i = 0; i < 12; ++i) {
            Do("advance 0.5");
            // The read-out has no sign, hence the absolute value: 10 m/s should read about 36 in
            // km/h or 22 in mph.
            const float shouldRead = std::abs(JeepSpeed()) * u.perMs;
            const std::string shown = Cmd("text SpeedText");
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.find_first_not_of("0123456789"), std::string::npos)
                << "the number alone: " << shown;
            // A tolerance of one unit accepts both rounding and truncation to a whole number.
            EXPECT_NEAR(std::stof(shown), shouldRead, 1.0f) << "at " << (i + 1) * 0.5f << " s";
            fastest = std::max(fastest, shouldRead);
            mostRevs = std::max(mostRevs, revs->fillAmount());
        }
        // Without this, a parked jeep reading 0 throughout would satisfy the loop.
        EXPECT_GT(fastest, 20.0f) << "the jeep hardly moved";
        EXPECT_GT(mostRevs, idleRevs + 0.3f) << "the rev bar stayed down under full throttle";
        Prefs::SetInt("SpeedUnit", 0);
    }
}

TEST_F(GameplayReadoutsTest, GoShowsForAMomentAndTheStripTellsTheNextGatesDistance) {
    EnterForest();
    Do("place Mission_Pickers[0]/CheckPointStartF");
    Do("frames 3");
    ASSERT_EQ(Cmd("active Info_Panel"), "1");
    Do("click Yes");
    Do("advance 3.5");
    EXPECT_EQ(Cmd("active GoFlash/GoText"), "0") << "before the count is over";
    // About 4.1 s after the click: GO! must appear between 3.5 s and here, and be gone by 5.6 s.
    Do("advance 0.6");
    EXPECT_EQ(Cmd("active GoFlash/GoText"), "1");
    EXPECT_EQ(Cmd("text GoFlash/GoText"), "GO!");
    EXPECT_EQ(Cmd("active CountDownText"), "0");
    Do("advance 1.5");
    EXPECT_EQ(Cmd("active GoFlash/GoText"), "0") << "GO! stays up";

    // The run is on: the strip's distance is the ground distance to the shown gate.
    ASSERT_EQ(Cmd("active CP_Item"), "1");
    ASSERT_TRUE(GameManager::Instance);
    for (int i = 0; i < 3; ++i) {
        // Looked up again on each pass, because driving may change which gate is next.
        const GameObject* gate = NextGate(*GameManager::Instance->LevelParent);
        ASSERT_NE(gate, nullptr);
        const Vec3 d =
            gate->transform().position() - VehicleManager::ActiveVehicle()->transform().position();
        const std::string shown = Cmd("text CP_Item/DistanceText");
        // Ensures something precedes the unit and keeps size() - 2 from wrapping around.
        ASSERT_GT(shown.size(), 2u);
        EXPECT_EQ(shown.substr(shown.size() - 2), " m");
        // Height is left out: offsets of 30 and 40 m give 50 m whatever the slope. stof stops at
        // the space before the unit.
        EXPECT_NEAR(std::stof(shown), std::sqrt(d.x * d.x + d.z * d.z), 1.0f);
        Do("drive 1 0");
        Do("advance 1");
    }
}

}  // namespace
}  // namespace rb
