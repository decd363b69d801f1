// Found by the random player: the HUD's garage button pressed while the pause panel
// is up took the game to a garage whose time stood still, so DRIVE never reached a
// level again. The garage button now lets time run, whatever paused it.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/scene.h"
#include "platform/ui/layout.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class PauseToGarageTest : public test::GameFixture {};

TEST_F(PauseToGarageTest, GarageFromThePausePanelDrivesOnAgain) {
    StartGame();
    Do("setpref int MODE 0");
    Do("advance 2.8");
    Do("click StartBtn");
    Do("click ModeSelection/Forest");
    Do("advance 2");
    ASSERT_EQ(Cmd("scene"), "Gameplay");
    Do("click USE_Winch");
    Do("click PauseBtn");
    ASSERT_EQ(Cmd("timescale"), "0");
    ASSERT_EQ(Cmd("active Pause_Panel"), "1");
    // A finger on the middle of the GARAGE button, over the paused game.
    GameObject* garage = session->engine().activeScene()->Find("GarageBtn");
    ASSERT_NE(garage, nullptr);
    const std::optional<ui::Rect> at = ui::ScreenRect(*garage);
    ASSERT_TRUE(at.has_value());
    Do("touch " + std::to_string(static_cast<int>(at->x + at->width / 2)) + " " +
       std::to_string(static_cast<int>(at->y + at->height / 2)));
    Do("advance 1");
    ASSERT_EQ(Cmd("scene"), "Mainmenu");
    EXPECT_EQ(Cmd("timescale"), "1");
    Do("click StartBtn");
    Do("click ModeSelection/Forest");
    Do("advance 3");
    EXPECT_EQ(Cmd("scene"), "Gameplay");
}

}  // namespace
}  // namespace rb
