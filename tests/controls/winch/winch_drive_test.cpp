// The winch through the real gameplay scene, as a player: ready it on the welcome
// panel, turn the toggle on, touch the ground ahead, then drive.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "platform/store/prefs.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class WinchDriveTest : public test::GameFixture {
  protected:
    struct WinchState {
        int armed = -1, placed = -1;
        float distance = -1;
    };
    WinchState Winch() {
        std::istringstream in(Cmd("winch"));
        WinchState s;
        in >> s.armed >> s.placed >> s.distance;
        return s;
    }
    // The forest, the jeep some way up the open track of the south spawn point (so
    // there is room behind it), the camera behind it, the winch placed on the ground
    // ahead.
    void PlaceAnchorAhead() {
        StartGame();
        Prefs::SetInt("MODE", 0);
        session->engine().LoadScene("Gameplay");
        Do("frames 2");
        ASSERT_EQ(Cmd("scene"), "Gameplay");
        Do("place Env_One_Pos_For_Car[4]");
        Do("drive 1 0");
        Do("advance 5.5");
        Do("drive 0 0 1");
        Do("advance 3");
        Do("drive 0 0");
        Do("click USE_Winch");
        EXPECT_EQ(Cmd("active Welcome_Panel"), "0");
        // The camera starts in the follow view behind the jeep.
        EXPECT_EQ(Cmd("text CameraSwitch/Text"), "Follow Camera");
        Do("advance 2");
        EXPECT_EQ(Cmd("camera").rfind("Follow ", 0), 0u);
        Do("click ToolsBtn");  // the winch is one of the tools
        Do("click WinchBtnKelo");
        EXPECT_EQ(Winch().armed, 0) << "the toggle alone does not arm";
        Do("touch 640 440");
        Do("frames 2");
        const WinchState s = Winch();
        EXPECT_EQ(s.armed, 1);
        ASSERT_EQ(s.placed, 1);
        EXPECT_GT(s.distance, 8.0f) << "the anchor is on the ground well ahead";
        EXPECT_TRUE(Log::Contains("RayCast Hit("));
        // Placed: the marker stands at the anchor and the hook has left the drum.
        EXPECT_EQ(Cmd("active winchFlag"), "1");
        EXPECT_EQ(Cmd("active winchModelNoProlink"), "1");
        EXPECT_EQ(Cmd("active winchModelWithProlink"), "0");
    }
};

TEST_F(WinchDriveTest, ThrottleReelsTheJeepInAndReversePaysOutToTheLimit) {
    PlaceAnchorAhead();
    const float start = Winch().distance;
    Do("drive 1 0");
    Do("advance 1.5");
    const float reeled = Winch().distance;
    EXPECT_LT(reeled, start * 0.6f) << "pulled toward the anchor";
    Do("drive 0 0 1");
    Do("advance 2");
    EXPECT_LT(Winch().distance, reeled + 1.0f) << "the line holds while idle";

    Do("drive -1 0");
    float longest = 0;
    for (int i = 0; i < 20 * 10; ++i) {
        Do("frames 6");
        longest = std::max(longest, Winch().distance);
    }
    EXPECT_GT(longest, 97.0f) << "the line pays out while reversing";
    // Backing up at full speed the jeep runs a little past the limit before the
    // pull, which grows with the excess, stops it.
    EXPECT_LT(longest, 105.0f) << "and holds the jeep at about 100";
}

TEST_F(WinchDriveTest, TurningTheToggleOffStowsTheLine) {
    PlaceAnchorAhead();
    Do("click WinchBtnKelo");
    const WinchState s = Winch();
    EXPECT_EQ(s.armed, 0);
    EXPECT_EQ(s.placed, 0);
    EXPECT_EQ(Cmd("active winchFlag"), "0");
    EXPECT_EQ(Cmd("active winchModelWithProlink"), "1");
}

}  // namespace
}  // namespace rb
