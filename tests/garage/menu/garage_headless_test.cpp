// The garage as a player meets it, through the console: a fresh install, buying a car,
// and the one-drive video unlock.

#include <gtest/gtest.h>

#include "garage/menu/grage_manager.h"
#include "garage/menu/mian_menu.h"
#include "garage/menu/unlock_manager.h"
#include "platform/audio/audio_source.h"
#include "shell/sound/sound_manager_tassel_9.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class GarageHeadlessTest : public test::GameFixture {};

TEST_F(GarageHeadlessTest, FreshInstallShowsNoCoinsAndCar0) {
    ToGarage();
    EXPECT_EQ(Cmd("text Cointext[0]"), "0");
    EXPECT_EQ(Cmd("active PlayerCars[0]"), "1");
    EXPECT_EQ(Cmd("active PlayerCars[1]"), "0");
}

TEST_F(GarageHeadlessTest, MenuMusicStartsWithTheGarageAndTheSettingsScreenLetsItPlayOn) {
    ToGarage();
    SoundManagerTassel_9* sound = SoundManagerTassel_9::instance.get();
    ASSERT_NE(sound, nullptr);
    const AudioSource& bg = *sound->efxBackgrondSource;
    EXPECT_TRUE(bg.isPlaying());
    EXPECT_EQ(bg.clip, sound->BG1);
    EXPECT_FLOAT_EQ(bg.volume, 0.1f);
    EXPECT_TRUE(bg.loop);
    // The settings screen's first frame asks for the same music: it goes on, not over.
    Do("setpref int Music 1");
    Do("advance 1");
    const float before = bg.time();
    ASSERT_GT(before, 0.5f);
    Do("click SettingBtn");
    Do("frames 2");
    EXPECT_TRUE(bg.isPlaying());
    EXPECT_GT(bg.time(), before);
}

TEST_F(GarageHeadlessTest, BuyingALockedCarSpendsItsPriceAndKeepsItAcrossLaunches) {
    ToGarage();
    Do("setpref int Coin 100000");
    Do("click R_Car");
    Do("click R_Car");  // car 2: the first that costs
    ASSERT_EQ(Cmd("active PurchaseBtn"), "1");
    const std::string price = Cmd("text purchaseTxt");
    Do("click PurchaseBtn");
    EXPECT_EQ(Cmd("pref int Coin"), std::to_string(100000 - std::stoi(price)));
    EXPECT_EQ(Cmd("active StartBtn"), "1");
    Do("click EquipBtn");
    EXPECT_EQ(Cmd("pref int PlayerCarNumber"), "2");
}

TEST_F(GarageHeadlessTest, TheNoCoinsAndNoVideoPanelsCloseWithTheirButton) {
    ToGarage();
    Do("click R_Car");
    Do("click R_Car");  // a car for sale, with no coins to pay for it
    Do("click PurchaseBtn");
    ASSERT_EQ(Cmd("active notEnoughCoins"), "1");
    Do("click notEnoughCoins/OK");
    EXPECT_EQ(Cmd("active notEnoughCoins"), "0");
    EXPECT_EQ(Cmd("active PurchaseBtn"), "1") << "nothing was bought";
    Do("click WatchAdsUL");  // no advert loaded in this run
    ASSERT_EQ(Cmd("active InterNet"), "1");
    Do("click InterNet/OK");
    EXPECT_EQ(Cmd("active InterNet"), "0");
}

TEST_F(GarageHeadlessTest, TheEnvironmentChoiceCanBeLeftWithoutDriving) {
    ToGarage();
    Do("click StartBtn");
    ASSERT_EQ(Cmd("active ModeSelection"), "1");
    Do("click ModeSelection/BACK");
    EXPECT_EQ(Cmd("active ModeSelection"), "0");
    Do("advance 2");
    EXPECT_EQ(Cmd("scene"), "Mainmenu");
    EXPECT_EQ(Cmd("active Loading_Panel"), "0");
}

TEST_F(GarageHeadlessTest, AVideoUnlocksALockedCarForOneDrive) {
    StartGame();
    Do("ads fill 1");  // the adverts of this run load
    Do("advance 2.8");
    ASSERT_EQ(Cmd("scene"), "Mainmenu");
    Do("advance 1");
    Do("click R_Car");
    Do("click R_Car");
    Do("frames 2");  // the car is out before the player asks for the video
    ASSERT_EQ(Cmd("active StartBtn"), "0");
    Do("click WatchAdsUL");
    Do("ads close");
    Do("frames 1");
    EXPECT_EQ(Cmd("active StartBtn"), "1");
    EXPECT_TRUE(
        MianMenu::Instance->GMAnager->PlayerCars[2]->GetComponent<UnlockManager>()->IsUnlocked)
        << "the drive is still to come";
    EXPECT_EQ(Cmd("active PurchaseBtn"), "1");
    EXPECT_EQ(Cmd("pref int CarBought_Trekker"), "0");
    Do("click StartBtn");
    Do("click ModeSelection/Forest");
    EXPECT_EQ(Cmd("pref int CC"), "2");
    EXPECT_EQ(Cmd("active Loading_Panel"), "1");
}

}  // namespace
}  // namespace rb
