/*
 * Feeds hand-filled SDL controller events through Send, runs a Frame, and checks what game code
 * then reads from Input as axes, buttons and the list of pads. The dead zone is also tested alone
 * as a plain function, since the stick expectations build on it. A pad's state lasts until another
 * event changes it, so it carries over between the frames of one test.
 */
#include "input_test_support.h"

namespace rb::testing {
namespace {

constexpr SDL_JoystickID kPad = 7;

// Takes a position in -1..1 and drops the fraction, so 0.6 becomes 19660; beyond that range the
// product would no longer fit Sint16.
Sint16 Sdl(float v) {
    return static_cast<Sint16>(v * 32767);
}

TEST(StickDeadZone, IsRadialAndRescalesTheRestOfTheTravel) {
    struct Case {
        Vec2 in, out;
    };
    const Case cases[] = {
        {{0.15f, 0}, {0, 0}},                  // resting off centre
        {{0.19f, 0.19f}, {0.0607f, 0.0607f}},  // each axis inside, the length outside
        {{0.6f, 0}, {0.5f, 0}},
        {{0, -1}, {0, -1}},
        {{0.6f, 0.8f}, {0.6f, 0.8f}},  // full tilt keeps its direction
    };
    for (const Case& c : cases) {
        const Vec2 v = ApplyStickDeadZone(c.in);
        EXPECT_NEAR(v.x, c.out.x, 1e-3f) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(v.y, c.out.y, 1e-3f) << c.in.x << "," << c.in.y;
    }
}

struct GamepadTest : InputTest {};

TEST_F(GamepadTest, SticksAndTriggersDriveTheAxesThroughTheDeadZone) {
    struct Case {
        const char* what;
        SDL_GameControllerAxis axis;
        float value;  // as SDL reports it: sticks y down
        const char* inputAxis;
        float expected;
    };
    const Case cases[] = {
        {"stick at rest, slightly off", SDL_CONTROLLER_AXIS_LEFTX, 0.15f, "Horizontal", 0},
        {"stick right", SDL_CONTROLLER_AXIS_LEFTX, 1, "Horizontal", 1},
        {"stick half left", SDL_CONTROLLER_AXIS_LEFTX, -0.6f, "Horizontal", -0.5f},
        {"stick pushed up", SDL_CONTROLLER_AXIS_LEFTY, -1, "Vertical", 1},
        {"right trigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1, "Vertical", 1},
        {"left trigger brakes", SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1, "Vertical", -1},
        {"right stick down", SDL_CONTROLLER_AXIS_RIGHTY, 1, "DroneHeight", -1},
    };
    for (const Case& c : cases) {
        Send(sdl::PadAxis(kPad, c.axis, Sdl(c.value)));
        Frame();
        EXPECT_NEAR(Input::GetAxis(c.inputAxis), c.expected, 1e-3f) << c.what;
        EXPECT_NEAR(Input::GetAxisRaw(c.inputAxis), c.expected, 1e-3f) << c.what;
        // The pad keeps its last value, so without this a right trigger left at 1 would still act
        // on Vertical in the left trigger's case.
        Send(sdl::PadAxis(kPad, c.axis, 0));
        Frame();
        EXPECT_EQ(Input::GetAxis(c.inputAxis), 0) << c.what;
    }
}

// The two sources pull opposite ways and are not summed: the one with the larger magnitude is the
// axis value.
TEST_F(GamepadTest, TheFurthestSourceWinsOverAKeyJustPressed) {
    input.InjectKey(Key::D, true);
    Send(sdl::PadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, Sdl(-0.6f)));
    Frame();
    // The key has only risen to 0.05; the stick at -0.5 is further out.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-3f);
    // Raw, the key reads a full 1 and wins.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
}

TEST_F(GamepadTest, PadButtonsDriveNamedButtonsAndTheDpadSteers) {
    Send(sdl::PadButton(SDL_CONTROLLERBUTTONDOWN, kPad, SDL_CONTROLLER_BUTTON_A));
    Send(sdl::PadButton(SDL_CONTROLLERBUTTONDOWN, kPad, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    Frame();
    EXPECT_TRUE(Input::GetButton("Handbrake"));
    EXPECT_TRUE(Input::GetButtonDown("Handbrake"));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    Frame();
    EXPECT_TRUE(Input::GetButton("Handbrake"));
    EXPECT_FALSE(Input::GetButtonDown("Handbrake"));
    Send(sdl::PadButton(SDL_CONTROLLERBUTTONUP, kPad, SDL_CONTROLLER_BUTTON_A));
    Frame();
    EXPECT_FALSE(Input::GetButton("Handbrake"));
    EXPECT_TRUE(Input::GetButtonUp("Handbrake"));
}

TEST_F(GamepadTest, AnUnpluggedPadNoLongerCounts) {
    Send(sdl::PadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, Sdl(1)));
    Send(sdl::PadAxis(kPad + 1, SDL_CONTROLLER_AXIS_LEFTY, Sdl(-1)));
    Frame();
    ASSERT_EQ(Input::gamepadCount(), 2);
    EXPECT_EQ(Input::GetGamepad(0)->instanceId, kPad);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1, 1e-3f);
    Send(sdl::PadRemoved(kPad));
    Frame();
    ASSERT_EQ(Input::gamepadCount(), 1);
    // The list closes up, so the second pad moves from index 1 to 0; instanceId is what still
    // identifies it.
    EXPECT_EQ(Input::GetGamepad(0)->instanceId, kPad + 1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1, 1e-3f);
    EXPECT_EQ(Input::GetGamepad(1), nullptr);
}

}  // namespace
}  // namespace rb::testing
