/*
 * Plays the game from splash to garage menu to gameplay by text commands, and checks scene names,
 * labels and stored prefs at each step. Simulated time moves only when a test advances it, so
 * delays are pinned by looking just before and just after they end. Each test launches with
 * StartGame, and those that need the menu then call ToMenu and run a frame before they read its
 * labels or click.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/ui/tips.h"
#include "garage/menu/mian_menu.h"
#include "platform/render/quality_settings.h"
#include "platform/store/prefs.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

using test::GameFixture;

class SceneFlowTest : public GameFixture {
  protected:
    // Starts from the fixture's usual options and replaces only the memory sizes, in MB, and the
    // core count.
    SessionOptions Device(int mem, int gpu, int cpus) {
        SessionOptions o = Options();
        o.device.systemMemoryMB = mem;
        o.device.graphicsMemoryMB = gpu;
        o.device.processorCount = cpus;
        return o;
    }
    // The splash takes 1 + 1.7 = 2.7 s, so 2.8 s lands just past the load. A failed ASSERT here
    // leaves only this helper; the calling test still runs on.
    void ToMenu() {
        Do("advance 2.8");
        ASSERT_EQ(Cmd("scene"), "Mainmenu");
    }
};

TEST_F(SceneFlowTest, SplashShowsTipAfterOneSecondAndLoadsMenuAfterAnother1_7) {
    StartGame();
    Do("frames 1");  // the splash's first frame
    const std::string before = Cmd("text SplashScreen/text");
    Do("advance 0.95");
    EXPECT_EQ(Cmd("text SplashScreen/text"), before);
    Do("advance 0.1");
    // 1.05 s in, the tip is up. Any entry of the list will do, as the test does not fix which one
    // is picked.
    const std::string tip = Cmd("text SplashScreen/text");
    const auto tips = SplashTips();
    EXPECT_NE(std::find(tips.begin(), tips.end(), tip), tips.end()) << tip;
    Do("advance 1.6");  // 2.65 s after the first frame
    EXPECT_NE(Cmd("scene"), "Mainmenu");
    // 2.75 s in all, just past the 2.7 s mark.
    Do("advance 0.1");
    EXPECT_EQ(Cmd("scene"), "Mainmenu");
}

TEST_F(SceneFlowTest, SplashStoresQualityFromTheDeviceOnEveryLaunch) {
    struct Case {
        int mem, gpu, cpus, index, level;
    };
    // Memory is summed: 3500 MB gives 1 and 10000 gives 2. At 2560 the cores decide: eight store
    // index 1 but run level 0, two get 0 for both.
    for (const Case& c : {Case{3000, 500, 8, 1, 1}, Case{2048, 512, 8, 1, 0},
                          Case{2048, 512, 2, 0, 0}, Case{8000, 2000, 8, 2, 2}}) {
        StartGame(Device(c.mem, c.gpu, c.cpus));
        // Must come before the first frame, in which the splash writes its own value over it.
        Do("setpref int QualityIndex 0");  // a choice from an earlier run
        Do("frames 1");
        EXPECT_EQ(Cmd("pref int QualityIndex"), std::to_string(c.index));
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
    }
}

TEST_F(SceneFlowTest, FreshInstallShowsNoCoinsAndStartButtonOpensEnvironmentChoice) {
    StartGame();
    ToMenu();
    Do("frames 1");
    EXPECT_EQ(Cmd("text Cointext[0]"), "0");
    EXPECT_EQ(Cmd("active ModeSelection"), "0");
    Do("click StartBtn");
    EXPECT_EQ(Cmd("active ModeSelection"), "1");
}

TEST_F(SceneFlowTest, ChoosingAnEnvironmentStoresModeAndCarBeforeLoading) {
    StartGame();
    ToMenu();
    Do("frames 1");
    Do("click StartBtn");
    ASSERT_TRUE(MianMenu::Instance);
    MianMenu::Instance->CurCarIndex = 2;  // the third car is on show
    Do("click ModeSelection/Snow");
    EXPECT_EQ(Cmd("pref int MODE"), "2");
    EXPECT_EQ(Cmd("pref int CC"), "2");
    EXPECT_EQ(Cmd("active Loading_Panel"), "1");
    // The loading tip comes from the menu's own list.
    const auto tips = GarageLoadingTips();
    const std::string tip = Cmd("text Loading_Panel/text");
    EXPECT_NE(std::find(tips.begin(), tips.end(), tip), tips.end()) << tip;
    // The load falls between 1.4 and 1.6 s after the click, so the prefs above were read while the
    // menu was still up.
    Do("advance 1.4");
    EXPECT_EQ(Cmd("scene"), "Mainmenu");
    Do("advance 0.2");
    EXPECT_EQ(Cmd("scene"), "Gameplay");
}

TEST_F(SceneFlowTest, CoinLabelsShowTheStoredBalanceAfterAReload) {
    StartGame();
    // Stored before the menu exists, so its label has to pick the balance up on loading.
    Do("setpref int Coin 500");
    ToMenu();
    Do("frames 1");
    EXPECT_EQ(Cmd("text Cointext[0]"), "500");
}

TEST_F(SceneFlowTest, SpareModeButtonsKeepTheFirstPickAndSpareLoadGoesToIndexOne) {
    StartGame();
    ToMenu();
    Do("call NewBehaviourScript.Mode_Selection 3");
    // Env keeps the 3 of the first call; this later pick does not replace it.
    Do("call NewBehaviourScript.Mode_Selection 1");
    EXPECT_EQ(Cmd("pref int Env"), "3");
    Do("call NewBehaviourScript.sCENElOAD");
    Do("frames 1");
    EXPECT_EQ(Cmd("scene"), "Mainmenu");
}

TEST_F(SceneFlowTest, MenuSingletonRegistersAfreshOnEachLoad) {
    StartGame();
    ToMenu();
    Do("frames 1");
    Do("call NewBehaviourScript.sCENElOAD");  // reload the menu
    Do("frames 2");
    // The new menu answers: its labels update and a call reaches it.
    Do("setpref int Coin 42");
    Do("call MianMenu.UpdateCoins");
    EXPECT_EQ(Cmd("text Cointext[0]"), "42");
}

}  // namespace
}  // namespace rb
