// Pickups in the real gameplay scene, driven through the console as a player would:
// where they stand in every environment, a box paying once, the boost, fuel and
// repair pickups, and the win panels offering the doubled reward each time.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/manager/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class PickupsSceneTest : public test::GameFixture {
  protected:
    void Play(int mode) {
        StartGame();
        Prefs::SetInt("MODE", mode);
        Prefs::SetInt("Coin", 0);
        session->engine().LoadScene("Gameplay");
        Do("frames 2");
        ASSERT_EQ(Cmd("scene"), "Gameplay");
    }
    GameObject* Find(const std::string& path) {
        return session->engine().activeScene()->Find(path);
    }
    int Coins() { return std::atoi(Cmd("pref int Coin").c_str()); }
    float Fuel() { return VehicleManager::ActiveVehicle()->fuelModule.fuelAmount; }
};

TEST_F(PickupsSceneTest, EveryEnvironmentHasEveryKindStandingOnItsGround) {
    for (int mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE("MODE " + std::to_string(mode));
        Play(mode);
        const std::string group = "Env[" + std::to_string(mode) + "]/Pickups";
        GameObject* pickups = Find(group);
        ASSERT_NE(pickups, nullptr);
        for (const char* kind : {"MistoryBox", "Nos", "Fule", "Repair"}) {
            GameObject* first = Find(group + "/" + kind + "[0]");
            ASSERT_NE(first, nullptr) << kind;
            EXPECT_EQ(first->tag, kind);
            EXPECT_TRUE(first->activeInHierarchy()) << kind;
        }
        for (std::size_t i = 0; i < pickups->childCount(); ++i) {
            const GameObject* p = pickups->child(i);
            const Vec3 at = p->transform().position();
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(at + Vec3(0, 40, 0), Vec3(0, -1, 0), hit, 100))
                << p->name << " has no ground under it";
            // The trigger's centre floats 1.2 m over the ground, its bottom at it.
            EXPECT_NEAR(hit.distance, 41.2f, 0.3f) << p->name;
        }
        // A fresh scene says nothing about pickups.
        for (const LogLine& line : Log::TakeCaptured())
            EXPECT_EQ(line.text.find("Pickups:"), std::string::npos) << line.text;
    }
}

TEST_F(PickupsSceneTest, ABoxPaysOnceAndTheBalanceShowsIt) {
    Play(0);
    Do("place Env[0]/Pickups/MistoryBox[0]");
    Do("frames 5");
    const int paid = Coins();
    // Every box gives a surprise and a sum: 250, 500 or 1000, plus 0, 500 or 1000.
    const std::vector<int> sums = {250, 500, 1000};
    bool known = false;
    for (int sum : sums)
        for (int extra : {0, 500, 1000}) known = known || paid == sum + extra;
    EXPECT_TRUE(known) << paid;
    EXPECT_EQ(Cmd("text item"), std::to_string(paid));
    EXPECT_EQ(Cmd("active Env[0]/Pickups/MistoryBox[0]"), "0");
    Do("place Env[0]/Pickups/MistoryBox[0]");
    Do("frames 80");
    EXPECT_EQ(Coins(), paid);
    // Another box pays again.
    Do("place Env[0]/Pickups/MistoryBox[1]");
    Do("frames 5");
    EXPECT_GT(Coins(), paid);
}

TEST_F(PickupsSceneTest, BoostPickupStartsTheBoostAndHides) {
    Play(1);
    GameManager* gm = GameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_FALSE(gm->isBoosting);
    Do("place Env[1]/Pickups/Nos[0]");
    Do("frames 3");
    EXPECT_TRUE(gm->isBoosting);
    EXPECT_GT(gm->NosTime, 4.8f);
    EXPECT_EQ(Cmd("active Env[1]/Pickups/Nos[0]"), "0");
    Do("advance 5.2");
    EXPECT_FALSE(gm->isBoosting);
    // Gone for the rest of the scene: back at its place, nothing starts.
    Do("place Env[1]/Pickups/Nos[0]");
    Do("frames 3");
    EXPECT_FALSE(gm->isBoosting);
}

TEST_F(PickupsSceneTest, FuelPickupOnAnEmptyTankSetsThreeAndLeavesTheVideoButton) {
    Play(2);
    VehicleManager::ActiveVehicle()->fuelModule.SetFuel(0);
    Do("frames 2");
    ASSERT_EQ(Cmd("active Fule_Btn"), "1");
    Do("place Env[2]/Pickups/Fule[0]");
    Do("frames 2");
    EXPECT_NEAR(Fuel(), 3.0f, 0.01f);
    EXPECT_EQ(Cmd("active Fule_Btn"), "1");
    EXPECT_EQ(Cmd("active Env[2]/Pickups/Fule[0]"), "0");
    // Set, not added: a second fuel pickup on 3 litres leaves 3.
    Do("place Env[2]/Pickups/Fule[1]");
    Do("frames 2");
    EXPECT_NEAR(Fuel(), 3.0f, 0.01f);
}

TEST_F(PickupsSceneTest, RepairPickupTakesTheDamageAwayAndLeavesTheVideoButton) {
    Play(3);
    VehicleController* jeep = VehicleManager::ActiveVehicle();
    jeep->damageModule.damage = 0.6f;
    const bool buttonBefore = Cmd("active DamageBtn") == "1";
    Do("place Env[3]/Pickups/Repair[0]");
    Do("frames 3");
    EXPECT_EQ(jeep->damageModule.damage, 0.0f);
    EXPECT_EQ(Cmd("active DamageBtn") == "1", buttonBefore);
    EXPECT_EQ(Cmd("active Env[3]/Pickups/Repair[0]"), "0");
}

// Each time a win panel opens it shows the single reward and its double-reward button,
// whatever the last video left there.
struct PanelCase {
    const char* panel;
    const char* reward;
    const char* button;
    const char* text;
};

class WinPanelTest : public PickupsSceneTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(WinPanelTest, OpeningThePanelOffersTheDoubleRewardAgain) {
    const PanelCase& c = GetParam();
    Play(0);
    for (int round = 0; round < 2; ++round) {
        Find(c.reward)->GetComponent<ui::Text>()->text = "7000";
        Find(c.button)->SetActive(false);
        Find(c.panel)->SetActive(true);
        EXPECT_EQ(Cmd(std::string("text ") + c.reward), c.text);
        EXPECT_EQ(Cmd(std::string("active ") + c.button), "1");
        Find(c.panel)->SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Panels, WinPanelTest,
    ::testing::Values(PanelCase{"CpWinPanel", "RewardCp", "xCP", "3500"},
                      PanelCase{"TimeWinPanel", "RewardTime", "xTime", "4000"}),
    [](const auto& param_info) { return std::string(param_info.param.panel); });

}  // namespace
}  // namespace rb
