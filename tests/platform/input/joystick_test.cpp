/*
 * Presses, drags and releases an on-screen stick with injected touches and checks the result at
 * both ends: the knob's position on the canvas and the axes game code reads from Input. Touches go
 * through the input system and the UI event system before they reach the stick, so its place and
 * size on the canvas matter as much as its own arithmetic. The default screen has its centre at
 * (640, 360), where the stick rests.
 */
#include "input_test_support.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/image.h"

namespace rb::testing {
namespace {

using Edge = InputSystem::TouchEdge;

// The pointers stay null until MakeStick runs; a test that builds its own stick must not use them.
struct JoystickTest : InputTest {
    OnScreenJoystick* stick = nullptr;
    ui::UiRect* rect = nullptr;

    // A 200x200 stick in the middle of the canvas.
    void MakeStick(OnScreenJoystick::AxisOption axes = OnScreenJoystick::AxisOption::Both) {
        ui::Image* img = ui::CreateImage(*canvas, "Joystick", {200, 200});
        rect = img->gameObject().GetComponent<ui::UiRect>();
        stick = img->gameObject().AddComponent<OnScreenJoystick>();
        stick->axesToUse = axes;
    }
    // Runs one frame per touch edge, so the stick has handled it before the caller checks
    // anything. Positions are screen pixels with y up.
    void Finger(std::int64_t finger, Edge edge, Vec2 screen) {
        input.InjectTouch(finger, edge, screen);
        Frame();
    }
    static Vec2 Axes() { return {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")}; }
};

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(JoystickTest, AFingerDragsTheKnobAndTheAxesWithinItsRange) {
    MakeStick();
    const Vec2 centre{640, 360};
    Finger(1, Edge::Down, centre);
    EXPECT_TRUE(stick->pressed());
    ExpectNear(Axes(), {0, 0}, "pressed in the middle");

    struct Step {
        const char* what;
        Vec2 offset;  // pixels from the centre
        Vec2 axes;
    };
    // Offsets are divided by a range of 100 units, so 50 gives 0.5. Past the range the length is
    // cut to 1 and the direction kept: (300, 300) becomes 0.7071 on both axes, not 1.
    const Step steps[] = {
        {"a little down, below the UI's drag threshold", {0, -5}, {0, -0.05f}},
        {"half right", {50, 0}, {0.5f, 0}},
        {"beyond the range to the left", {-400, 0}, {-1, 0}},
        {"diagonally out: held on the circle", {300, 300}, {0.7071068f, 0.7071068f}},
    };
    for (const Step& s : steps) {
        Finger(1, Edge::Move, centre + s.offset);
        ExpectNear(Axes(), s.axes, s.what);
        ExpectNear(stick->value(), s.axes, s.what);
        ExpectNear(rect->anchoredPosition, s.axes * stick->MovementRange, s.what);
    }

    Finger(1, Edge::Up, centre + Vec2(300, 300));
    EXPECT_FALSE(stick->pressed());
    ExpectNear(Axes(), {0, 0}, "released");
    ExpectNear(rect->anchoredPosition, {0, 0}, "the knob springs back");
}

TEST_F(JoystickTest, AHandleMovesInsteadOfTheAreaAndFollowsFromThePress) {
    ui::Image* area = ui::CreateImage(*canvas, "JoystickArea", {300, 300});
    ui::Image* knob = ui::CreateImage(area->gameObject(), "Knob", {100, 100});
    // The press below lands 40 right and 30 down of the centre, which is also inside the 100x100
    // knob; this keeps the knob from taking it in place of the area that carries the stick.
    knob->raycastTarget = false;
    auto* s = area->gameObject().AddComponent<OnScreenJoystick>();
    s->handle = knob->gameObject().GetComponent<ui::UiRect>();
    Finger(1, Edge::Down, {640 + 40, 360 - 30});
    ExpectNear(Axes(), {0.4f, -0.3f}, "pressed off centre");
    ExpectNear(s->handle->anchoredPosition, {40, -30}, "knob");
    ExpectNear(area->gameObject().GetComponent<ui::UiRect>()->anchoredPosition, {0, 0}, "area");
}

TEST_F(JoystickTest, RangeIsInCanvasUnitsOnAnyScreen) {
    ui::Screen::SetSize({2560, 1440});  // two pixels per canvas unit
    MakeStick();
    Finger(1, Edge::Down, {1280, 720});
    Finger(1, Edge::Move, {1280 + 100, 720});
    ExpectNear(Axes(), {0.5f, 0}, "100 pixels are 50 units");
}

TEST_F(JoystickTest, ASecondFingerOnAHeldStickIsIgnored) {
    MakeStick();
    Finger(1, Edge::Down, {640, 360});
    Finger(1, Edge::Move, {640 + 20, 360});
    Finger(2, Edge::Down, {640 - 80, 360});
    Finger(2, Edge::Move, {640 - 90, 360});
    ExpectNear(Axes(), {0.2f, 0}, "the first finger still steers");
    Finger(2, Edge::Up, {640 - 90, 360});
    EXPECT_TRUE(stick->pressed());
    Finger(1, Edge::Up, {640 + 20, 360});
    EXPECT_FALSE(stick->pressed());
}

TEST_F(JoystickTest, OneAxisOnlyLeavesTheOtherAlone) {
    MakeStick(OnScreenJoystick::AxisOption::OnlyHorizontal);
    VirtualInput::SetAxis("Vertical", 0.3f);  // someone else's
    Finger(1, Edge::Down, {640, 360});
    // The offset (60, 80) is exactly 100 long, so sideways it gives 0.6 whether or not the length
    // is limited first.
    Finger(1, Edge::Move, {640 + 60, 360 + 80});
    ExpectNear(Axes(), {0.6f, 0.3f}, "only sideways");
    ExpectNear(rect->anchoredPosition, {60, 0}, "knob stays on its line");
}

TEST_F(JoystickTest, HidingAHeldStickLetsGo) {
    MakeStick();
    Finger(1, Edge::Down, {640 + 50, 360});
    ExpectNear(Axes(), {0.5f, 0}, "held");
    // No Up is ever sent for the finger, so the stick has to reset its axes and knob on being
    // deactivated; otherwise the game would keep steering.
    stick->gameObject().SetActive(false);
    Frame();
    ExpectNear(Axes(), {0, 0}, "hidden");
    ExpectNear(rect->anchoredPosition, {0, 0}, "knob back");
}

}  // namespace
}  // namespace rb::testing
