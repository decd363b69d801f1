// A mission offer must not outlive its starter. The start points are hidden when a run
// is released; an offer still on screen then (the jeep was moved into another starter
// during the countdown) kept a yes button whose countdown could never start, leaving
// the jeep held still on the stunt course for good.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class OfferWithdrawnTest : public test::GameFixture {};

TEST_F(OfferWithdrawnTest, AnOfferLeftUpWhenTheStartPointsHideIsTakenDown) {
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

}  // namespace
}  // namespace rb
