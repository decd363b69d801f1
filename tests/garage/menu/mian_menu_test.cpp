// The garage menu: buying a car, browsing at both ends of the list, the equipped car
// on entry, the rating bars, the video unlock and the surface presets.

#include "garage/menu/mian_menu.h"

#include <gtest/gtest.h>

#include <array>

#include "garage/menu/garage_fixture.h"
#include "platform/core/bindings.h"
#include "platform/vehicle/surface.h"

namespace rb::test {
namespace {

using MianMenuTest = GarageTest;

// The two cases sit on either side of the price: 3000 coins buy the car and leave 0, while 2999
// are refused and stay 2999.
TEST_F(MianMenuTest, BuyingTakesExactlyThePriceAndRefusesOneCoinLess) {
    struct Case {
        int coins;
        bool bought;
        int left;
    };
    for (const Case c : {Case{3000, true, 0}, Case{2999, false, 2999}}) {
        // The framework runs SetUp once per test, not once per loop pass, so each case builds and
        // tears down its own garage. Otherwise the first purchase would still be there in the
        // second case.
        SetUp();
        Prefs::SetInt("Coin", c.coins);
        BuildGarage();
        Frames(1);
        menu->CarSelection(3);  // costs 3000
        ASSERT_TRUE(On(menu->PurchaseBtn));
        menu->BuyBtn();
        EXPECT_EQ(Prefs::GetInt("Coin"), c.left) << c.coins;
        // The purchase is kept under a key that ends in the car's index, apart from the number of
        // the equipped car.
        EXPECT_EQ(Prefs::GetInt("CarBought3") > 0, c.bought) << c.coins;
        EXPECT_EQ(On(menu->notEnoughCoins), !c.bought) << c.coins;
        EXPECT_EQ(On(menu->StartBtn), c.bought) << c.coins;
        EXPECT_EQ(On(menu->PurchaseBtn), !c.bought) << c.coins;
        EXPECT_EQ(menu->Cointext[1]->text, std::to_string(c.left)) << c.coins;
        // Bought is not equipped.
        EXPECT_EQ(Prefs::GetInt("PlayerCarNumber"), 0);
        TearDown();
    }
}

TEST_F(MianMenuTest, BrowsingStopsAtBothEndsWithTheArrowHidden) {
    BuildGarage();
    Frames(1);
    // Starting at car 0, fifteen presses reach car 15, the last but one of seventeen. The right
    // arrow must still show there and go only with the next press.
    for (int i = 0; i < 15; ++i) menu->Change_Car_R();
    EXPECT_EQ(ShownCar(), 15);
    EXPECT_TRUE(On(menu->R_Car));
    menu->Change_Car_R();
    EXPECT_EQ(ShownCar(), 16);
    EXPECT_EQ(menu->CurCarIndex, 16);
    EXPECT_FALSE(On(menu->R_Car));
    EXPECT_TRUE(On(menu->L_Car));
    menu->Change_Car_R();  // a press past the hidden arrow stays on the list
    EXPECT_EQ(ShownCar(), 16);
    // The position must not run on to 17, or the first left press below would be spent on coming
    // back and fifteen presses would not reach car 1.
    EXPECT_EQ(menu->browsePosition(), 16);
    for (int i = 0; i < 15; ++i) menu->Change_Car_L();
    EXPECT_EQ(ShownCar(), 1);
    menu->Change_Car_L();
    EXPECT_EQ(ShownCar(), 0);
    EXPECT_FALSE(On(menu->L_Car));
    EXPECT_TRUE(On(menu->R_Car));
    menu->Change_Car_L();
    EXPECT_EQ(ShownCar(), 0);
    EXPECT_EQ(menu->browsePosition(), 0);
}

TEST_F(MianMenuTest, AShortListIsNeverIndexedOutside) {
    BuildGarage(3);
    Frames(1);
    // Five presses on cars 0 to 2 try to go three past the end.
    for (int i = 0; i < 5; ++i) menu->Change_Car_R();
    EXPECT_EQ(ShownCar(), 2);
    EXPECT_FALSE(On(menu->R_Car));
    Log::ClearCaptured();
    // Just below the range, just past this list, and past even the full list of seventeen. Each is
    // refused with one logged error and leaves car 2 shown.
    for (int bad : {-1, 3, 17}) {
        menu->CarSelection(bad);
        EXPECT_EQ(ShownCar(), 2) << bad;
        EXPECT_EQ(menu->CurCarIndex, 2) << bad;
    }
    EXPECT_EQ(Log::ErrorCount(), 3u);
}

// The car on display and the browse position are separate: the garage opens on car 5, but browsing
// still starts from 0, so the first right press gives 0 + 1 and not 6.
TEST_F(MianMenuTest, TheEquippedCarOpensTheGarageAndTheFirstRightPressShowsCar1) {
    // Stored before the garage is built because the equipped car is read on entry.
    Prefs::SetInt("PlayerCarNumber", 5);
    BuildGarage();
    Frames(1);
    EXPECT_EQ(ShownCar(), 5);
    EXPECT_EQ(menu->CurCarIndex, 5);
    // The bars show car 5's ratings from the start, not a blank.
    EXPECT_EQ(menu->SpeedText->text, "55");
    EXPECT_FLOAT_EQ(menu->SpeedFill->fillAmount(), 0.55f);
    menu->Change_Car_R();
    EXPECT_EQ(ShownCar(), 1);
    EXPECT_EQ(menu->CurCarIndex, 1);
    EXPECT_EQ(menu->SpeedText->text, "51");
}

TEST_F(MianMenuTest, EquippingStoresTheCarShownAndEquippedCarComesBack) {
    BuildGarage();
    Frames(1);
    menu->CarSelection(4);
    menu->EquipeBtn();
    EXPECT_EQ(Prefs::GetInt("PlayerCarNumber"), 4);
    // Car 7 is only looked at, so switching the garage off and on must return to car 4, the one
    // that was equipped.
    menu->CarSelection(7);
    garage->DisableSelectedCar();
    garage->enableSelectedCar();
    EXPECT_EQ(ShownCar(), 4);
    EXPECT_EQ(menu->CurCarIndex, 4);
}

TEST_F(MianMenuTest, RatingBarsFillToTheRatingOverAHundred) {
    BuildGarage();
    // Four different ratings, so a bar or label wired to the wrong one is noticed. They are set
    // before the selection that fills the bars, where 45 becomes 45 / 100 = 0.45.
    Unlock(2).SpeedText = 80;
    Unlock(2).HandlingText = 60;
    Unlock(2).GripText = 45;
    Unlock(2).TorqueText = 100;
    Frames(1);
    menu->CarSelection(2);
    EXPECT_FLOAT_EQ(menu->SpeedFill->fillAmount(), 0.8f);
    EXPECT_FLOAT_EQ(menu->HandlingFill->fillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(menu->GripFill->fillAmount(), 0.45f);
    EXPECT_FLOAT_EQ(menu->TorqueFill->fillAmount(), 1.0f);
    EXPECT_EQ(menu->SpeedText->text, "80");
    EXPECT_EQ(menu->HandlingText->text, "60");
    EXPECT_EQ(menu->GripText->text, "45");
    EXPECT_EQ(menu->TorqueText->text, "100");
}

TEST_F(MianMenuTest, LockedAndUsableCarsSwitchTheButtonSets) {
    BuildGarage();
    Frames(1);
    menu->CarSelection(6);
    EXPECT_FALSE(On(menu->EquipBtn));
    EXPECT_TRUE(On(menu->WatchAdsUL));
    EXPECT_TRUE(On(menu->CarLockImage));
    EXPECT_TRUE(On(menu->garbtn.twoN));
    EXPECT_FALSE(On(menu->garbtn.twoS));
    EXPECT_FALSE(menu->garbtn.threeP->interactable);
    EXPECT_EQ(menu->purchaseTxt->text, "6000");
    Prefs::SetInt("CarBought6", 1);  // bought in an earlier run
    // The stored value was changed without the menu's knowledge; selecting the same car again
    // makes it choose the button set anew.
    menu->CarSelection(6);
    EXPECT_TRUE(On(menu->EquipBtn));
    EXPECT_FALSE(On(menu->WatchAdsUL));
    EXPECT_FALSE(On(menu->CarLockImage));
    EXPECT_TRUE(On(menu->garbtn.twoS));
    EXPECT_TRUE(menu->garbtn.threeP->interactable);
}

TEST_F(MianMenuTest, VideoUnlockShowsTheDriveButtonAndBuyingStillCosts) {
    BuildGarage();
    Frames(1);
    menu->CarSelection(2);
    Frames(1);
    // The reward goes to the car on display, here car 2.
    menu->GiveCarReward();
    EXPECT_TRUE(On(menu->StartBtn));
    EXPECT_FALSE(On(menu->WatchAdsUL));
    EXPECT_FALSE(On(menu->PurchaseCoinBar));
    EXPECT_TRUE(On(menu->PurchaseBtn));
    EXPECT_TRUE(Unlock(2).IsUnlocked);
    // The video unlock has a record of its own, and CarBought2 stays 0. That is how the purchase
    // below can still tell that the car was not paid for.
    EXPECT_EQ(Prefs::GetString("Car2"), "Add");
    EXPECT_EQ(Prefs::GetInt("CarBought2"), 0);
    // The flag makes the car count as usable, but its purchase still charges.
    Prefs::SetInt("Coin", 2500);
    menu->BuyBtn();
    // Car 2 costs 2000, so 2500 leaves 500 even though the car was already unlocked.
    EXPECT_EQ(Prefs::GetInt("Coin"), 500);
    EXPECT_EQ(Prefs::GetInt("CarBought2"), 1);
}

TEST_F(MianMenuTest, SurfacePresetsRewriteTheSharedGroundPreset) {
    BuildGarage();
    menu->Grass = surfaces::Grass();
    menu->Mud = surfaces::Mud();
    menu->Sand = surfaces::Sand();
    menu->Rock = surfaces::Rock();
    menu->Snow = surfaces::Snow();
    Frames(1);
    menu->CarSelection(1);
    // The pointer is taken once, before any preset is applied. The checks therefore pass only if
    // each operation rewrites this same object; putting a new one on the car would leave the old
    // values here.
    GroundDetectionPresetPtr shared =
        cars[1]->GetComponent<VehicleController>()->groundDetection.preset;
    ASSERT_TRUE(shared);
    struct Case {
        const char* preset;
        std::array<const char*, 4> names;
        // Expected surface for each slot, in the order of the names; "MudSand" goes with Mud
        // wherever it appears.
        std::array<SurfacePresetPtr, 4> maps;
    };
    const Case cases[] = {
        {"Forest_Preset",
         {"Grass", "MudSand", "MudSand", "Rock"},
         {menu->Grass, menu->Mud, menu->Mud, menu->Rock}},
        {"Sand_Preset",
         {"Sand", "Grass", "Rock", "MudSand"},
         {menu->Sand, menu->Grass, menu->Rock, menu->Mud}},
        {"Snow_Preset",
         {"Rock", "Snow", "MudSand", "Sand"},
         {menu->Rock, menu->Snow, menu->Mud, menu->Sand}},
    };
    for (const Case& c : cases) {
        // Found by its bound name and not called as a method, so the binding is tested too.
        const BindableOperation* op = Bindings::Find("MianMenu", c.preset);
        ASSERT_TRUE(op) << c.preset;
        op->invoke(*menu, 0);
        for (int k = 0; k < 4; ++k) {
            const SurfaceMap& map = shared->surfaceMaps[k];
            EXPECT_EQ(map.name, c.names[k]) << k;
            EXPECT_EQ(map.surfacePreset, c.maps[k]) << k;
            // Slot k keeps terrain texture k under every preset; what changes is the surface that
            // the slot stands for.
            EXPECT_EQ(map.terrainTextureIndex.at(0), k);
            EXPECT_EQ(map.tags.at(0), c.names[k]);
        }
    }
}

}  // namespace
}  // namespace rb::test
