/*
 * Follows fingers from SDL events or injected touches to the touch list that game code reads once
 * a frame. Each test sends edges, runs a Frame and compares the whole list as strings, so id,
 * phase, position and order are checked together. A touch stays listed for one frame after it ends
 * or is cancelled and is then dropped, which is why many tests run a further Frame.
 */
#include <vector>

#include "input_test_support.h"

namespace rb::testing {
namespace {

using ::testing::ElementsAre;

struct TouchTest : InputTest {
    // "id:Phase@x,y" for each touch this frame.
    std::vector<std::string> Touches() {
        std::vector<std::string> out;
        // Keeps the list's own order, which is by arrival and not by id: a later finger that
        // reuses id 0 comes after the one holding id 1.
        for (const Touch& t : Input::touches())
            out.push_back(Cat(t.fingerId, ":", TouchPhaseName(t.phase), "@", t.position.x, ",",
                              t.position.y));
        return out;
    }
};

TEST_F(TouchTest, OneFingerGoesThroughItsPhasesOverFrames) {
    // Fingers come in window fractions from the top left; the game sees pixels, y up.
    Send(sdl::Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
    Frame();
    EXPECT_THAT(Touches(), ElementsAre("0:Began@320,360"));

    Frame();
    EXPECT_THAT(Touches(), ElementsAre("0:Stationary@320,360"));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));

    Send(sdl::Finger(SDL_FINGERMOTION, 77, 0.25f, 0.4f));
    Send(sdl::Finger(SDL_FINGERMOTION, 77, 0.3f, 0.4f));
    Frame();
    // On the 1280x720 screen, 0.3 * 1280 = 384 and (1 - 0.4) * 720 = 432. From (320, 360) that is
    // a delta of (64, 72).
    EXPECT_THAT(Touches(), ElementsAre("0:Moved@384,432"));
    // Both moves of the frame.
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, 64, 1e-3f);
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.y, 72, 1e-3f);

    Frame();
    EXPECT_THAT(Touches(), ElementsAre("0:Stationary@384,432"));

    Send(sdl::Finger(SDL_FINGERUP, 77, 0.3f, 0.4f));
    Frame();
    EXPECT_THAT(Touches(), ElementsAre("0:Ended@384,432"));

    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchTest, FingersKeepTheirIdsAndANewFingerTakesTheLowestFreeOne) {
    Send(sdl::Finger(SDL_FINGERDOWN, 500, 0.1f, 0.5f));
    Send(sdl::Finger(SDL_FINGERDOWN, 501, 0.9f, 0.5f));
    Frame();
    EXPECT_THAT(Touches(), ElementsAre("0:Began@128,360", "1:Began@1152,360"));

    Send(sdl::Finger(SDL_FINGERUP, 500, 0.1f, 0.5f));
    Send(sdl::Finger(SDL_FINGERMOTION, 501, 0.8f, 0.5f));
    Frame();
    EXPECT_THAT(Touches(), ElementsAre("0:Ended@128,360", "1:Moved@1024,360"));

    // Id 0 is free again once the ended touch is gone; finger 501 keeps id 1.
    Send(sdl::Finger(SDL_FINGERDOWN, 502, 0.5f, 0.5f));
    Frame();
    EXPECT_THAT(Touches(), ElementsAre("1:Stationary@1024,360", "0:Began@640,360"));
}

// The move is folded into the first frame, so the touch already begins at y (1 - 0.25) * 720 =
// 540. The up has to wait a frame, or the tap would never be seen as begun.
TEST_F(TouchTest, ATapBetweenTwoFramesBeginsInOneAndEndsInTheNext) {
    Send(sdl::Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    Send(sdl::Finger(SDL_FINGERMOTION, 3, 0.5f, 0.25f));
    Send(sdl::Finger(SDL_FINGERUP, 3, 0.5f, 0.25f));
    Frame();
    EXPECT_THAT(Touches(), ElementsAre("0:Began@640,540"));
    Frame();
    EXPECT_THAT(Touches(), ElementsAre("0:Ended@640,540"));
    Frame();
    EXPECT_THAT(Touches(), ElementsAre());
}

TEST_F(TouchTest, InjectedTouchesTakeTheSamePathAsFingers) {
    const std::int64_t finger = input.InjectTap({100, 50});
    // The offset keeps this finger's id apart from the tap's. The tap brings its own release,
    // which is why it ends in the next frame with no further call.
    input.InjectTouch(finger + 100, InputSystem::TouchEdge::Down, {200, 60});
    Frame();
    EXPECT_THAT(Touches(), ElementsAre("0:Began@100,50", "1:Began@200,60"));
    input.InjectTouch(finger + 100, InputSystem::TouchEdge::Move, {210, 60});
    Frame();
    EXPECT_THAT(Touches(), ElementsAre("0:Ended@100,50", "1:Moved@210,60"));
}

// Mouse input arrives as mouse events as well, so counting these would report one press twice.
TEST_F(TouchTest, TouchesMadeUpFromTheMouseAreNotCounted) {
    Send(sdl::Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchTest, LosingFocusCancelsFingersAndTheUiClicksNothing) {
    ui::Button* b = ui::CreateButton(*canvas, "Btn", "B", {200, 200});
    int clicks = 0;
    b->onClick.AddListener([&clicks] { ++clicks; });
    Send(sdl::Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    Frame();
    Send(sdl::FocusLost());
    Send(sdl::Finger(SDL_FINGERUP, 9, 0.5f, 0.5f));  // the system's late up is ignored
    Frame();
    EXPECT_THAT(Touches(), ElementsAre("0:Canceled@640,360"));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(TouchTest, QuickTapsCountUpOnlyNearTheLastOne) {
    struct Case {
        Vec2 second;
        int tapCount;
    };
    // (420, 310) is about 22 pixels from the first tap and still counts as a double tap; (600,
    // 300) is 200 away and starts again at 1.
    for (const Case& c : {Case{{400, 300}, 2}, Case{{420, 310}, 2}, Case{{600, 300}, 1}}) {
        input.InjectTap({400, 300});
        Frame();
        // The first frame begins the tap and this one ends it, so the second tap starts on an
        // empty list and is touch 0.
        Frame();
        input.InjectTap(c.second);
        Frame();
        EXPECT_EQ(Input::GetTouch(0).tapCount, c.tapCount) << c.second.x;
        Frame();
        Frame(1.0f);  // long enough apart that the next case starts fresh
    }
}

TEST_F(TouchTest, GetTouchOutOfRangeLogsAndReadsDefault) {
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(0, 0));
    // SetUp clears the captured log, so the match can't come from an earlier test.
    EXPECT_TRUE(Log::Contains("GetTouch(0)"));
}

}  // namespace
}  // namespace rb::testing
