// The three scenes as their builders leave them: every button is reached by a name
// the console (and a log line) can use and calls an operation that exists on a live
// behaviour; the scene's main buttons call what the player expects; and the objects
// the garage and the spawner refer to carry their fields' names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/manager/game_manager.h"
#include "gameplay/spawn/car_spown.h"
#include "garage/menu/mian_menu.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

// Walks the running game from the splash through the garage into gameplay and inspects the objects
// it finds there. The helpers look a path up in the active and the persistent scene and turn a
// button's persistent calls into text, so wiring is compared as strings. The field tests go the
// other way: they start at a live singleton, follow its references and compare the names of what
// they reach. Lookups read whichever scene is active at that moment, so a test has to bring the
// game to the right scene first.
class ScenesTest : public test::GameFixture {
  protected:
    Engine& engine() { return session->engine(); }
    // Joins the matches of both scenes, so a persistent object that answers to the same path
    // raises the count to 2 and the uniqueness check fails.
    std::vector<GameObject*> FindAll(const std::string& path) {
        std::vector<GameObject*> found = engine().activeScene()->FindAll(path);
        for (GameObject* o : engine().persistentScene().FindAll(path)) found.push_back(o);
        return found;
    }
    // Every button of the active scene: reached by its own path alone, bound only to
    // operations that exist, on behaviours that are there.
    void ExpectButtonsReachableAndBound(bool some) {
        const auto buttons = engine().activeScene()->FindComponents<ui::Button>();
        // Checked before the loop, because a loop over no buttons would pass without testing
        // anything. Splash passes false and must have none.
        ASSERT_EQ(!buttons.empty(), some);
        for (const ui::Button* b : buttons) {
            const std::string path = b->gameObject().Path();
            EXPECT_EQ(FindAll(path).size(), 1u) << path << ": another object ends in this path";
            for (std::size_t i = 0; i < b->onClick.persistentCount(); ++i) {
                const ui::PersistentCall& call = b->onClick.persistentCall(i);
                EXPECT_NE(call.op, nullptr) << path << ": " << call.Describe();
                EXPECT_TRUE(call.target) << path << ": " << call.Describe();
            }
        }
    }
    // Lists the button's calls in binding order. A failed lookup comes back as text, for example
    // {"found 2"} for an ambiguous path, so the caller's comparison fails and prints the reason.
    std::vector<std::string> Calls(const std::string& path) {
        std::vector<std::string> out;
        const std::vector<GameObject*> found = FindAll(path);
        if (found.size() != 1) return {"found " + std::to_string(found.size())};
        const ui::Button* b = found.front()->GetComponent<ui::Button>();
        if (!b) return {"no button"};
        for (std::size_t i = 0; i < b->onClick.persistentCount(); ++i)
            out.push_back(b->onClick.persistentCall(i).Describe());
        return out;
    }
};

using Strings = std::vector<std::string>;

TEST_F(ScenesTest, EveryButtonIsReachedByItsNameAndCallsAnOperationThatExists) {
    StartGame();
    {
        SCOPED_TRACE("Splash");
        ExpectButtonsReachableAndBound(false);
    }
    Do("advance 2.8");
    // The helper inspects whatever scene is active, so without this stop a launch stuck on another
    // scene would be checked under the wrong name.
    ASSERT_EQ(Cmd("scene"), "Mainmenu");
    {
        SCOPED_TRACE("Mainmenu");
        ExpectButtonsReachableAndBound(true);
    }
    for (int mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE("Gameplay, environment " + std::to_string(mode));
        EnterGameplay(mode);
        ExpectButtonsReachableAndBound(true);
    }
}

TEST_F(ScenesTest, TheMainButtonsCallWhatThePlayerExpects) {
    ToGarage();
    EXPECT_EQ(Calls("StartBtn"), Strings{"MianMenu.Garage_StartBtn()"});
    const char* tiles[] = {"Forest", "Sand", "Snow", "Stunt"};
    for (int mode = 0; mode < 4; ++mode) {
        const std::string n = std::to_string(mode);
        // The comparison is order-sensitive: NewBehaviourScript has to be called before MianMenu.
        // The tile's place in the array is the argument of both calls, so "Snow" at index 2
        // expects Mode_Selection(2) twice.
        EXPECT_EQ(Calls(std::string("ModeSelection/") + tiles[mode]),
                  (Strings{"NewBehaviourScript.Mode_Selection(" + n + ")",
                           "MianMenu.Mode_Selection(" + n + ")"}))
            << tiles[mode];
    }
    // Changes the active scene, so the garage buttons have to be read above this line and the
    // gameplay buttons below it.
    EnterGameplay(0);
    EXPECT_EQ(Calls("Pause_Panel/GarageBtn"), Strings{"Car_Spown.Shift_Garage()"});
    EXPECT_EQ(Calls("DriveModeBtn"), Strings{"Car_Spown.PressToChange()"});
}

TEST_F(ScenesTest, TheGaragesObjectsCarryTheirFieldsNamesAndStartAsTheSceneShowsThem) {
    ToGarage();
    const MianMenu* menu = MianMenu::Instance.get();
    ASSERT_NE(menu, nullptr);
    // The shop's buy buttons and the lock are named after their shop kinds instead;
    // the garage itself shows or hides the buttons that follow the car on show.
    enum Shown { kHidden, kShown, kTheGarageDecides };
    // The member pointer lets one loop read a different MianMenu field for each row and still name
    // that field when a check fails.
    struct Field {
        const char* name;
        Ref<GameObject> MianMenu::*field;
        Shown shown;
    };
    const Field kFields[] = {
        {"StartBtn", &MianMenu::StartBtn, kShown},
        {"GaragePanel", &MianMenu::GaragePanel, kShown},
        {"Loading_Panel", &MianMenu::Loading_Panel, kHidden},
        {"Reward_Panel", &MianMenu::Reward_Panel, kHidden},
        {"ModeSelection", &MianMenu::ModeSelection, kHidden},
        {"EquipBtn", &MianMenu::EquipBtn, kTheGarageDecides},
        {"PurchaseBtn", &MianMenu::PurchaseBtn, kTheGarageDecides},
        {"WatchAdsUL", &MianMenu::WatchAdsUL, kTheGarageDecides},
        {"notEnoughCoins", &MianMenu::notEnoughCoins, kHidden},
    };
    for (const Field& f : kFields) {
        const GameObject* o = (menu->*f.field).get();
        ASSERT_NE(o, nullptr) << f.name << " is not set";
        EXPECT_EQ(o->name, f.name);
        // Rows left to the garage have only their reference and name checked. For the others
        // activeInHierarchy also depends on the parents, so a kShown object under a hidden parent
        // fails.
        if (f.shown != kTheGarageDecides) {
            EXPECT_EQ(o->activeInHierarchy(), f.shown == kShown) << f.name;
        }
    }
    // Stops the test before the index below could read past the end of an empty list.
    ASSERT_EQ(menu->Cointext.size(), 1u);
    EXPECT_EQ(menu->Cointext[0]->gameObject().name, "Cointext[0]");
}

TEST_F(ScenesTest, TheSpawnersListsCarryTheirFieldsNamesAndIndexes) {
    EnterGameplay(1);
    const Car_Spown* spawner = Car_Spown::Instance.get();
    ASSERT_NE(spawner, nullptr);
    struct List {
        const char* name;
        std::vector<Ref<GameObject>> Car_Spown::*field;
        std::size_t size;
    };
    const List kLists[] = {
        {"Env", &Car_Spown::Env, 5},
        {"Mission_Pickers", &Car_Spown::Mission_Pickers, 4},
    };
    for (const List& l : kLists) {
        const auto& list = spawner->*l.field;
        // Not fatal, since the loop runs over the real size: a list of the wrong length still has
        // each of its entries checked by name.
        EXPECT_EQ(list.size(), l.size) << l.name;
        for (std::size_t i = 0; i < list.size(); ++i) {
            ASSERT_TRUE(list[i]) << l.name << "[" << i << "] is not set";
            // The name carries the index, so swapped entries fail too: Env[4] must refer to an
            // object named "Env[4]".
            EXPECT_EQ(list[i]->name, std::string(l.name) + "[" + std::to_string(i) + "]");
        }
    }
    for (const auto& [name, ref] :
         {std::pair{"LeftBtn", spawner->LeftBtn}, std::pair{"RightBtn", spawner->RightBtn},
          std::pair{"Steering", spawner->Steering}}) {
        ASSERT_TRUE(ref) << name;
        EXPECT_EQ(ref->name, name);
    }
    ASSERT_NE(GameManager::Instance.get(), nullptr);
    EXPECT_EQ(GameManager::Instance->Pause_Panel->name, "Pause_Panel");
    EXPECT_FALSE(GameManager::Instance->Pause_Panel->activeInHierarchy());
}

}  // namespace
}  // namespace rb
