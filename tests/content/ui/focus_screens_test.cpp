// The game's screens by keys alone: the keys-only run from launch to a won checkpoint,
// the button each panel starts on, Esc on the pause panel and in the drive, and the
// winch tip that stays closed for the rest of the drive.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "app/console/console_parser.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class FocusScreensTest : public test::GameFixture {
  protected:
    // The focused widget as "Panel/Button", whatever canvas holds the panel.
    std::string Focus() {
        const std::string path = Cmd("focus");
        const std::size_t last = path.rfind('/');
        if (last == std::string::npos || last == 0) return path;
        const std::size_t before = path.rfind('/', last - 1);
        return before == std::string::npos ? path : path.substr(before + 1);
    }
    // Shows `panel` as the game would and says what the keys work on.
    std::string FocusOn(const std::string& panel) {
        GameObject* p = session->engine().activeScene()->Find(panel);
        if (!p) return "no " + panel;
        p->SetActive(true);
        const std::string focus = Focus();
        p->SetActive(false);
        return focus;
    }
};

TEST_F(FocusScreensTest, TheKeysOnlyScriptWinsTheFirstForestCheckpoint) {
    std::ifstream in(RB_KEYS_ONLY_SCRIPT);
    ASSERT_TRUE(in) << RB_KEYS_ONLY_SCRIPT;
    StartGame();
    std::string text;
    int places = 0;
    for (std::string line; std::getline(in, line);) {
        const std::optional<ConsoleCommand> c = ParseConsoleLine(line);
        if (!c) continue;
        // Keys and time only; `place` once, for the drive to the start.
        EXPECT_TRUE(c->name == "key" || c->name == "advance" || c->name == "place") << line;
        if (c->name == "place") ++places;
        Do(line);
    }
    EXPECT_EQ(places, 1);
    EXPECT_EQ(Cmd("scene"), "Gameplay");
    EXPECT_EQ(Cmd("pref int MODE"), "0") << "FOREST was chosen";
    EXPECT_EQ(Cmd("active Welcome_Panel"), "0");
    EXPECT_EQ(Cmd("active CpWinPanel"), "1");
    EXPECT_EQ(Cmd("pref int CpForrest"), "1");
    EXPECT_EQ(Cmd("pref int Coin"), "3500");
    // NEXT has the focus: back to the open forest.
    EXPECT_EQ(Focus(), "CpWinPanel/CP_Next");
    PressKey("enter");
    EXPECT_EQ(Cmd("active CpWinPanel"), "0");
    EXPECT_EQ(Cmd("timescale"), "1");
}

TEST_F(FocusScreensTest, EachPanelStartsOnTheButtonAPlayerWants) {
    EnterGameplay(0);
    EXPECT_EQ(Focus(), "Welcome_Panel/USE_Winch");
    Do("click USE_Winch");
    EXPECT_EQ(Focus(), "none") << "driving: the keys are the jeep's";
    const struct {
        const char* panel;
        const char* focus;
    } gameplay[] = {
        {"Info_Panel", "Info_Panel/Yes"},
        {"Pause_Panel", "Pause_Panel/ResumeBtn"},
        {"CpWinPanel", "CpWinPanel/CP_Next"},
        {"TimeWinPanel", "TimeWinPanel/Time_Next"},
        {"StWinPanel", "StWinPanel/ST_Next"},
        {"CpFailPanel", "CpFailPanel/CP_Replay_Fail"},
        {"TimeFailPanel", "TimeFailPanel/Time_Replay_Fail"},
        {"StFailPanel", "StFailPanel/SP_Replay_Fail"},
    };
    for (const auto& c : gameplay) EXPECT_EQ(FocusOn(c.panel), c.focus) << c.panel;

    StartGame();
    Do("advance 2.8");
    EXPECT_EQ(Focus(), "GaragePanel/StartBtn");
    EXPECT_EQ(FocusOn("ModeSelection"), "ModeSelection/Forest");
    EXPECT_EQ(FocusOn("Setting_Panel"), "Setting_Panel/SoundBtn");
    EXPECT_EQ(FocusOn("Loading_Panel"), "none") << "nothing to press under the loading panel";
}

TEST_F(FocusScreensTest, EscPausesTheDriveAndResumesItAndGoesBackInTheGarage) {
    EnterGameplay(0);
    Do("click USE_Winch");
    PressKey("escape");
    EXPECT_EQ(Cmd("active Pause_Panel"), "1");
    EXPECT_EQ(Cmd("timescale"), "0");
    PressKey("escape");
    EXPECT_EQ(Cmd("active Pause_Panel"), "0");
    EXPECT_EQ(Cmd("timescale"), "1");

    StartGame();
    Do("advance 2.8");
    PressKey("enter");
    EXPECT_EQ(Cmd("active ModeSelection"), "1");
    PressKey("escape");
    EXPECT_EQ(Cmd("active ModeSelection"), "0");
    // Right browses to the next car, and the garage keeps DRIVE focused.
    PressKey("right");
    EXPECT_EQ(Cmd("active L_Car"), "1");
    EXPECT_EQ(Focus(), "GaragePanel/StartBtn");
}

TEST_F(FocusScreensTest, TheWinchTipStaysClosedForTheDriveAndShowsAgainOnTheNext) {
    EnterGameplay(0);
    ASSERT_EQ(Cmd("active Welcome_Panel"), "1");
    PressKey("space");  // any key closes a tip
    EXPECT_EQ(Cmd("active Welcome_Panel"), "0");
    // Restart: the same drive, the tip stays closed (its OK pressed for the player, so
    // the winch is readied as before).
    Do("click PauseBtn");
    Do("click RestartBtn");
    Do("frames 3");
    ASSERT_EQ(Cmd("scene"), "Gameplay");
    EXPECT_EQ(Cmd("active Welcome_Panel"), "0");
    EXPECT_EQ(Log::ErrorCount(), 0u);
    // Back to the garage and out again: a new drive shows it once more.
    Do("click PauseBtn");
    Do("click GarageBtn");
    Do("advance 1");
    ASSERT_EQ(Cmd("scene"), "Mainmenu");
    Do("click StartBtn");
    Do("click ModeSelection/Forest");
    Do("advance 2");
    ASSERT_EQ(Cmd("scene"), "Gameplay");
    EXPECT_EQ(Cmd("active Welcome_Panel"), "1");
}

}  // namespace
}  // namespace rb
