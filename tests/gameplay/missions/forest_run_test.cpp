// A checkpoint run in the forest through the real gameplay scene, as a player: into
// the trigger, accept, the countdown, every gate in turn, the win panel and back to
// free roam.

#include <gtest/gtest.h>

#include <string>

#include "platform/store/prefs.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class ForestRunTest : public test::GameFixture {};

TEST_F(ForestRunTest, ACheckpointRunFromTriggerToFreeRoam) {
    StartGame();
    Prefs::SetInt("MODE", 0);
    Prefs::SetInt("Coin", 0);
    session->engine().LoadScene("Gameplay");
    Do("frames 2");
    ASSERT_EQ(Cmd("scene"), "Gameplay");
    Do("place Mission_Pickers[0]/CheckPointStartF");
    Do("frames 3");
    EXPECT_EQ(Cmd("active Info_Panel"), "1");
    EXPECT_EQ(Cmd("text Statment"), "CHECK POINT LEVEL #1");
    EXPECT_EQ(Cmd("text Reward"), "3500");
    Do("click Yes");
    Do("advance 1.1");
    EXPECT_EQ(Cmd("text CountDownText"), "03");
    Do("advance 3.2");
    EXPECT_EQ(Cmd("active CP_Item"), "1");
    EXPECT_EQ(Cmd("text CP_Item/TEX"), "0/3");
    Do("advance 0.5");
    Do("place CP1");
    Do("frames 3");
    EXPECT_EQ(Cmd("text CP_Item/TEX"), "1/3");
    Do("place CP2");
    Do("frames 3");
    Do("place EndCp");
    Do("frames 3");
    EXPECT_EQ(Cmd("active CpWinPanel"), "1");
    EXPECT_EQ(Cmd("timescale"), "0");
    EXPECT_EQ(Cmd("pref int Coin"), "3500");
    EXPECT_EQ(Cmd("pref int CpForrest"), "1");
    Do("click CP_Next");
    Do("frames 3");
    EXPECT_EQ(Cmd("timescale"), "1");
    EXPECT_EQ(Cmd("active CpWinPanel"), "0");
    EXPECT_EQ(Cmd("active Mission_Pickers[0]"), "1");
}

}  // namespace
}  // namespace rb
