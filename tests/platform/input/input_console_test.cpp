// The console's input commands on the whole game, and the controls as the README
// lists them.

#include <fstream>
#include <sstream>

#include "app/commands/object_lookup.h"
#include "platform/input/key_bindings.h"
#include "platform/ui/layout.h"
#include "support/game_fixture.h"

namespace rb::test {
namespace {

struct InputConsoleTest : GameFixture {
    // The middle of an object's rectangle on screen, as console pixels "X Y".
    std::string PixelOf(const std::string& name) {
        ConsoleReply reply;
        GameObject* o = FindUniqueObject(session->engine(), name, reply);
        if (!o) return "";
        const std::optional<ui::Rect> r = ui::ScreenRect(*o);
        if (!r) return "";
        return Cat(static_cast<int>(r->center().x), " ", static_cast<int>(r->center().y));
    }
};

TEST_F(InputConsoleTest, ATouchOnTheGaragesStartButtonOpensTheModeSelection) {
    StartGame();
    Do("advance 2.8");
    ASSERT_EQ(Cmd("scene"), "Mainmenu");
    const std::string at = PixelOf("StartBtn");
    ASSERT_NE(at, "");
    EXPECT_EQ(Cmd("active ModeSelection"), "0");
    Do("touch " + at);
    Do("frames 1");  // the finger is down: nothing clicked yet
    EXPECT_EQ(Cmd("active ModeSelection"), "0");
    Do("frames 1");  // and up again
    EXPECT_EQ(Cmd("active ModeSelection"), "1");
}

TEST_F(InputConsoleTest, ATouchBesideAButtonClicksNothing) {
    StartGame();
    Do("advance 2.8");
    Do("touch 5 5");
    Do("frames 2");
    EXPECT_EQ(Cmd("active ModeSelection"), "0");
}

TEST_F(InputConsoleTest, KeysHeldFromTheConsoleDriveTheAxes) {
    StartGame();
    Do("key w down");
    Do("frames 6");  // 0.1 s at 3 units per second
    EXPECT_EQ(Cmd("axis Vertical"), "0.3");
    Do("key w up");
    Do("frames 60");
    EXPECT_EQ(Cmd("axis Vertical"), "0");
    EXPECT_EQ(Cmd("axis Mouse X"), "0");
}

TEST_F(InputConsoleTest, BadArgumentsAreErrors) {
    StartGame();
    for (const char* line :
         {"touch", "touch 10", "touch 1 2 3", "touch a 5", "touch -1 5", "touch 1280 5",
          "touch 5 720", "key", "key w", "key nosuch down", "key w sideways", "axis Nosuch"}) {
        const std::string out = Cmd(line);
        EXPECT_EQ(out.rfind("error: ", 0), 0u) << line << " -> " << out;
    }
}

TEST(Controls, TheReadmeListsEveryControlAsHelpShowsIt) {
    std::ifstream in(RB_README);
    ASSERT_TRUE(in) << RB_README;
    std::stringstream text;
    text << in.rdbuf();
    for (const std::string& line : ControlsHelpLines())
        EXPECT_NE(text.str().find(line), std::string::npos) << "README lacks: " << line;
}

}  // namespace
}  // namespace rb::test
