/*
 * Drives named axes and buttons through VirtualInput, the route on-screen widgets use, and checks
 * what game code then reads through Input. Values set between frames join the keyboard state kept
 * by the fixture's input object. An axis value can be read at once, while button edges appear with
 * the next Frame(). The tests therefore set, run a frame and then read, and the last one checks
 * that a scene load clears what was held.
 */
#include "platform/input/virtual_input.h"

#include "input_test_support.h"

namespace rb::testing {
namespace {

struct VirtualInputTest : InputTest {};

TEST_F(VirtualInputTest, AVirtualAxisReadsThroughGetAxis) {
    VirtualInput::SetAxis("Horizontal", 0.4f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.4f);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.4f);
    EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0);

    // A key pushed further out wins; the virtual value comes back when it is released.
    input.InjectKey(Key::A, true);
    // Ten frames of 0.1 s give the smoothed key axis a full second to reach -1, which beats 0.4
    // because its magnitude is larger.
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);
    input.InjectKey(Key::A, false);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.4f);

    VirtualInput::SetAxis("Horizontal", 3);
    // Read without a Frame() in between: a new axis value is visible straight away.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);  // limited to -1..1
}

TEST_F(VirtualInputTest, AVirtualButtonGoesDownInTheFrameItIsPressed) {
    VirtualInput::SetButtonDown("Handbrake");  // between frames: counts for the next one
    EXPECT_FALSE(Input::GetButtonDown("Handbrake"));
    Frame();
    EXPECT_TRUE(Input::GetButton("Handbrake"));
    EXPECT_TRUE(Input::GetButtonDown("Handbrake"));
    Frame();
    EXPECT_TRUE(Input::GetButton("Handbrake"));
    EXPECT_FALSE(Input::GetButtonDown("Handbrake"));
    VirtualInput::SetButtonUp("Handbrake");
    Frame();
    EXPECT_FALSE(Input::GetButton("Handbrake"));
    EXPECT_TRUE(Input::GetButtonUp("Handbrake"));
}

TEST_F(VirtualInputTest, AWidgetsOwnNamesAreKnownOnceRegistered) {
    VirtualInput::RegisterButton("Throttle");
    VirtualInput::RegisterAxis("Steering");
    EXPECT_FALSE(Input::GetButton("Throttle"));
    EXPECT_EQ(Input::GetAxis("Steering"), 0);
    // Reading the names before any value was set must give neutral results and log nothing.
    EXPECT_EQ(Log::ErrorCount(), 0u);
    VirtualInput::SetButtonDown("Throttle");
    VirtualInput::SetAxis("Steering", -0.25f);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Throttle"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Steering"), -0.25f);
}

TEST_F(VirtualInputTest, UnloadingTheSceneLetsGoOfEverything) {
    VirtualInput::SetAxis("Vertical", 1);
    VirtualInput::SetButtonDown("Boost");
    Frame();
    engine.LoadScene(0);
    Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_FALSE(Input::GetButton("Boost"));
}

}  // namespace
}  // namespace rb::testing
