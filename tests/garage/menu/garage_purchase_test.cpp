// Purchases in the garage as a player makes them, through the console: what a shop
// item, a paint or a tint buys is in the save file of the car on show before its coins
// are taken, and a car whose file cannot take it is not charged.

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "garage/custom/car_custom_values.h"
#include "garage/menu/grage_manager.h"
#include "garage/menu/mian_menu.h"
#include "garage/save/game_saver.h"
#include "platform/core/scene.h"
#include "platform/ui/color_picker.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

struct Purchase {
    const char* what;
    std::vector<std::string> steps;  // opening the panel and choosing, then the buy
    int price;
    std::function<bool(const CarPrefData&)> owned;
};

const Purchase kPurchases[] = {
    {"hood",
     {"click OpenHood", "click R_HD", "click HoodBuyBtn"},
     1200,
     [](const CarPrefData& r) {
         return r.unlockedHoods == std::vector<int>{2} && r.selectedHoods == 2;
     }},
    {"body paint",
     {"click OpenPaint", "frames 2", "pick PaintPanel", "click PaintPanel/Buy_Btn"},
     200,
     [](const CarPrefData& r) { return r.isBodyColourBuy && r.BodyColor == "#FF801A"; }},
    {"window tint",
     {"click OpenTint", "frames 2", "pick TintPanel", "click TintPanel/Buy_Btn"},
     200,
     [](const CarPrefData& r) { return r.isWindowColourBuy && r.WindowColor == "#FF801A"; }},
};

class GaragePurchaseTest : public test::GameFixture {
  protected:
    CarCustomValues& Car(int i) {
        return *MianMenu::Instance->GMAnager->PlayerCars.at(i)->GetComponent<CarCustomValues>();
    }
    // Runs the steps; "pick PANEL" turns that panel's colour picker to (1, 0.5, 0.1).
    void Run(const Purchase& p) {
        for (const std::string& step : p.steps) {
            if (step.rfind("pick ", 0) == 0) {
                GameObject* picker =
                    session->engine().activeScene()->Find(step.substr(5) + "/ColorPicker");
                ASSERT_NE(picker, nullptr) << step;
                picker->GetComponent<ui::ColorPicker>()->SetColor(Color(1.0f, 0.5f, 0.1f, 1));
            } else {
                Do(step);
            }
        }
    }
    std::optional<CarPrefData> InFile(const std::string& name) {
        return GameSaver::Load<CarPrefData>(name);
    }
};

// Show car 1, come back to car 0, buy: the item is car 0's, in its file at once (no
// leaving the garage first), and still there after a relaunch; car 1 is untouched.
TEST_F(GaragePurchaseTest, WhatIsBoughtIsInTheShownCarsFileBeforeTheCoinsGo) {
    for (const Purchase& p : kPurchases) {
        SCOPED_TRACE(p.what);
        ToGarage();
        Do("setpref int Coin 100000");
        Do("click R_Car");
        Do("click L_Car");
        ASSERT_EQ(Cmd("active PlayerCars[0]"), "1");
        const std::string shown = Car(0).JasonName, other = Car(1).JasonName;
        const std::optional<CarPrefData> otherBefore = InFile(other);
        Run(p);
        EXPECT_EQ(Cmd("pref int Coin"), std::to_string(100000 - p.price));
        EXPECT_TRUE(p.owned(Car(0).PrefDataInstance));
        const std::optional<CarPrefData> saved = InFile(shown);
        ASSERT_TRUE(saved) << "no save file for " << shown;
        EXPECT_TRUE(p.owned(*saved)) << "the file must hold what was paid for";
        EXPECT_EQ(InFile(other), otherBefore) << "the other car's file is not touched";

        ToGarage();  // a relaunch in the same data folder
        EXPECT_TRUE(p.owned(Car(0).PrefDataInstance));
        EXPECT_FALSE(p.owned(Car(1).PrefDataInstance));
        session.reset();
        std::filesystem::remove_all(dataDir.path());
        std::filesystem::create_directories(dataDir.path());
    }
}

// A save file that cannot be opened (here a link to itself, which even root cannot
// follow) takes no purchase: the buy does nothing, costs nothing and says why.
TEST_F(GaragePurchaseTest, ACarWhoseFileCannotBeWrittenIsNotCharged) {
    for (const Purchase& p : kPurchases) {
        SCOPED_TRACE(p.what);
        ToGarage();
        const std::string shown = Car(0).JasonName;
        session.reset();
        const std::filesystem::path file = dataDir.path() / (shown + ".save");
        std::filesystem::remove(file);
        std::filesystem::create_symlink(file.filename(), file);

        ToGarage();
        Do("setpref int Coin 100000");
        Log::ClearCaptured();
        Run(p);
        EXPECT_EQ(Cmd("pref int Coin"), "100000");
        EXPECT_FALSE(p.owned(Car(0).PrefDataInstance));
        EXPECT_TRUE(Log::Contains("not sold")) << "the player's purchase is refused in the log";
        EXPECT_TRUE(std::filesystem::is_symlink(file)) << "the file is left as it is";
        session.reset();
        std::filesystem::remove_all(dataDir.path());
        std::filesystem::create_directories(dataDir.path());
    }
}

}  // namespace
}  // namespace rb
