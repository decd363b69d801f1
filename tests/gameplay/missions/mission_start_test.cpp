// Mission starts that must leave the jeep somewhere it can drive. A mission offer must
// not outlive its starter. The start points are hidden when a run
// is released; an offer still on screen then (the jeep was moved into another starter
// during the countdown) kept a yes button whose countdown could never start, leaving
// the jeep held still on the stunt course for good.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class MissionStartTest : public test::GameFixture {};

TEST_F(MissionStartTest, AnOfferLeftUpWhenTheStartPointsHideIsTakenDown) {
    EnterGameplay(3);
    Do("click USE_Winch");
    Do("place Mission_Pickers[3]/TimePointStartF");
    Do("frames 3");
    ASSERT_EQ(Cmd("active Info_Panel"), "1");
    Do("click Yes");
    Do("advance 0.5");
    // Mid-countdown, into the stunt starter: its offer comes up over the run.
    Do("place Mission_Pickers[3]/StuntMissions");
    Do("frames 3");
    ASSERT_EQ(Cmd("active Info_Panel"), "1");
    Do("advance 4");
    ASSERT_EQ(Cmd("active Mission_Pickers[3]"), "0") << "the run is released";
    EXPECT_EQ(Cmd("active Info_Panel"), "0") << "and the stray offer went with the start points";

    // Nothing a player can press is left to strand the jeep.
    Log::ClearCaptured();
    EXPECT_NE(Cmd("click Yes"), "") << "the yes button went with its panel";
    Do("frames 2");
    for (const LogLine& line : Log::TakeCaptured())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// After a stunt win the way back to the open map hides the whole stunt area; the next
// stunt must bring its level out again rather than drop the jeep on a hidden course.
TEST_F(MissionStartTest, TheNextStuntAfterAWinShowsItsLevel) {
    EnterGameplay(3);
    Do("click USE_Winch");
    Do("place Mission_Pickers[3]/StuntMissions");
    Do("frames 3");
    Do("click Yes");
    Do("advance 6");
    ASSERT_EQ(Cmd("active Mission_Pickers[3]"), "0") << "the run is released";
    ASSERT_EQ(Cmd("active StuntsLevel[0]"), "1");
    Do("call GameManager.ST_Next");
    Do("frames 2");
    ASSERT_EQ(Cmd("active Stunts"), "0");
    ASSERT_EQ(Cmd("pref int StuntJeep"), "1");

    Do("place Mission_Pickers[3]/StuntMissions");
    Do("frames 3");
    ASSERT_EQ(Cmd("text Statment"), "Stunt Mission LEVEL #2");
    Do("click Yes");
    Do("frames 2");
    EXPECT_EQ(Cmd("active Stunts"), "1");
    EXPECT_EQ(Cmd("active StuntsLevel[1]"), "1") << "the second level is out, not hidden";
}

}  // namespace
}  // namespace rb
