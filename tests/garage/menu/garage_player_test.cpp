// A player's first sessions in the garage, across two launches on the same data
// folder: the first run (the game's executable) buys a locked car, fits a hood, paints
// it and equips it; the next launch must open on that car as it was left, with the
// coins spent, the car must drive in the look it was given, and its save file must read
// back with the save tool.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "garage/custom/car_custom_values.h"
#include "garage/custom/html_color.h"
#include "garage/menu/mian_menu.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "support/game_fixture.h"
#include "support/process.h"

namespace rb {
namespace {

// The first run's script; each line that prints answers with one line.
const char* const kFirstRun = R"(advance 2.8
frames 2
text Cointext[0]
active PlayerCars[0]
active PlayerCars[2]
setpref int Coin 100000
click R_Car
click R_Car
active PurchaseBtn
text purchaseTxt
click PurchaseBtn
pref int Coin
click OpenHood
click HoodPanel/Items/Item[3]
text HoodBuyBtn/BoughtOrNotText
click HoodBuyBtn
text HoodBuyBtn/BoughtOrNotText
click OpenPaint
advance 1.5
touch 230 250
frames 3
click PaintPanel/Buy_Btn
text PaintPanel/Price/Coins
pref int Coin
click PaintPanel/Select_Btn
click EquipBtn
pref int PlayerCarNumber
quit
)";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class GaragePlayerTest : public test::GameFixture {};

TEST_F(GaragePlayerTest, ACarBoughtCustomizedAndEquippedIsWhereItWasLeftOnTheNextLaunch) {
    std::string out;
    ASSERT_EQ(test::RunToEnd(
                  {RB_GAME_BINARY, "--headless", "--quiet", "--data-dir", dataDir.path().string()},
                  kFirstRun, out),
              0)
        << out;
    const std::vector<std::string> answers = Lines(out);
    ASSERT_EQ(answers.size(), 11u) << out;
    EXPECT_EQ(answers[0], "0") << "a fresh install has no coins";
    EXPECT_EQ(answers[1], "1") << "and shows car 0";
    EXPECT_EQ(answers[2], "0");
    EXPECT_EQ(answers[3], "1") << "car 2 is locked";
    const int price = std::stoi(answers[4]);
    EXPECT_GT(price, 0);
    EXPECT_EQ(answers[5], std::to_string(100000 - price));
    EXPECT_EQ(answers[6], "Buy") << "hood 3 is for sale";
    EXPECT_EQ(answers[7], "SELECTED");
    EXPECT_EQ(answers[8], "OWNED") << "the paint was bought";
    const int hoodPrice = 100000 - price - std::stoi(answers[9]) - 200;
    EXPECT_GT(hoodPrice, 0);
    EXPECT_EQ(answers[10], "2");

    // The next launch, in this process, on the same data folder.
    StartGame();
    Do("advance 2.8");
    ASSERT_EQ(Cmd("scene"), "Mainmenu");
    Do("frames 30");
    EXPECT_EQ(Cmd("active PlayerCars[2]"), "1") << "the garage opens on the equipped car";
    EXPECT_EQ(Cmd("active PlayerCars[0]"), "0");
    EXPECT_EQ(Cmd("text Cointext[0]"), answers[9]) << "the coins stay spent";
    EXPECT_EQ(Cmd("active EquipBtn"), "1") << "the car stays bought";
    EXPECT_EQ(Cmd("active PurchaseBtn"), "0");
    EXPECT_EQ(Cmd("active PlayerCars[2]/Front_Hood/Front_Hood_3/Front_Hood[3]"), "1");
    EXPECT_EQ(Cmd("active PlayerCars[2]/Front_Hood/Front_Hood_0/Front_Hood[0]"), "0");
    GameObject* car = session->engine().activeScene()->Find("PlayerCars[2]");
    ASSERT_NE(car, nullptr);
    const CarCustomValues& cv = *car->GetComponent<CarCustomValues>();
    ASSERT_TRUE(cv.PrefDataInstance.isBodyColourBuy);
    ASSERT_TRUE(cv.PrefDataInstance.BodyColor);
    EXPECT_EQ(cv.BodyMat.at(0)->color, ParseRecordColor(cv.PrefDataInstance.BodyColor))
        << "the car wears the paint bought: " << *cv.PrefDataInstance.BodyColor;
    EXPECT_NE(cv.BodyMat.at(0)->color, cv.SH_Wheels->wheels.at(0).CarColors.at(2))
        << "not its factory colour";
    const std::string file = (dataDir.path() / (cv.JasonName + ".save")).string();
    const std::string paint = *cv.PrefDataInstance.BodyColor;
    const std::string name = cv.JasonName;

    // Driven from the garage, the car keeps the look it was given there.
    Do("click StartBtn");
    Do("click ModeSelection/Forest");
    Do("advance 2");
    ASSERT_EQ(Cmd("scene"), "Gameplay");
    const std::vector<CarCustomValues*> cars =
        session->engine().activeScene()->FindComponents<CarCustomValues>(false);
    ASSERT_EQ(cars.size(), 1u) << "the driven car carries its customization";
    const CarCustomValues* driven = cars[0];
    GameObject* jeep = &driven->gameObject();
    EXPECT_EQ(jeep->tag, "Vehicle");
    EXPECT_EQ(driven->JasonName, name);
    GameObject* hood = jeep->FindChild("Front_Hood/Front_Hood_3/Front_Hood[3]");
    ASSERT_NE(hood, nullptr);
    EXPECT_TRUE(hood->activeInHierarchy()) << "hood 3 is fitted on the road too";
    EXPECT_FALSE(jeep->FindChild("Front_Hood/Front_Hood_0/Front_Hood[0]")->activeInHierarchy());
    EXPECT_EQ(driven->BodyMat.at(0)->color, ParseRecordColor(paint)) << "and the paint";
    session.reset();

    // The car's save file reads back with the save tool.
    ASSERT_EQ(test::RunToEnd({RB_GAME_BINARY, "save", "show", file}, "", out), 0) << out;
    EXPECT_NE(out.find(R"("selectedHoods":3)"), std::string::npos) << out;
    EXPECT_NE(out.find(R"("unlockedHoods":[3])"), std::string::npos) << out;
    EXPECT_NE(out.find(R"("isBodyColourBuy":true)"), std::string::npos) << out;
    EXPECT_NE(out.find("\"BodyColor\":\"" + paint + "\""), std::string::npos) << out;
}

}  // namespace
}  // namespace rb
