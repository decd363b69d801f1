/*
 * Tests how held keys, mouse movement and the wheel become named axes and buttons. The smoothing
 * function is checked by itself first, then through the whole input path, where a test injects
 * keys or sends events, runs a frame and reads the static Input calls. Events show up in those
 * reads after the next frame, so each change is followed by one. Key state lasts until it is
 * changed, while mouse movement and wheel turns count for a single frame.
 */
#include "input_test_support.h"
#include "platform/input/axis_smoothing.h"
#include "platform/input/key_bindings.h"

namespace rb::testing {
namespace {

constexpr float kDt = 0.1f;  // a fixed frame: 3 units/s moves 0.3 per frame

TEST(AxisSmoothing, MovesAtSensitivityFallsAtGravityAndSnapsOnReversal) {
    struct Case {
        const char* what;
        float current, pressed;
        bool snap;
        float expected;
    };
    // Each step is 3 * 0.1 = 0.3. Without a key 0.6 falls to 0.3, and 0.1 stops at 0 instead of
    // reaching -0.2. On reversal with snap, 0.6 first becomes 0 and then moves to -0.3; without
    // snap it slides down to 0.3.
    const Case cases[] = {
        {"rises toward the pressed side", 0, 1, true, 0.3f},
        {"stops at full", 0.9f, 1, true, 1},
        {"falls back without a key", 0.6f, 0, true, 0.3f},
        {"falls back from below", -0.6f, 0, true, -0.3f},
        {"rests at 0, not past it", 0.1f, 0, true, 0},
        {"reversal snaps through 0", 0.6f, -1, true, -0.3f},
        {"reversal without snap slides", 0.6f, -1, false, 0.3f},
        {"same side never snaps", -0.6f, -1, true, -0.9f},
    };
    for (const Case& c : cases) {
        AxisSmoothing s;
        s.snap = c.snap;
        EXPECT_NEAR(SmoothAxis(c.current, c.pressed, kDt, s), c.expected, 1e-6f) << c.what;
    }
}

struct AxisTest : InputTest {
    // This method hides the type of the same name inside the fixture, so the type is written
    // rb::Key. Key::D still works in the tests because a lookup before :: passes over functions.
    void Key(rb::Key k, bool down) { input.InjectKey(k, down); }
    float Axis(const char* name) { return Input::GetAxis(name); }
};

TEST_F(AxisTest, KeysDriveTheSmoothedAndRawAxesOverFixedFrames) {
    Key(Key::D, true);
    std::vector<float> smoothed, raw;
    for (int i = 0; i < 4; ++i) {
        Frame(kDt);
        smoothed.push_back(Axis("Horizontal"));
        raw.push_back(Input::GetAxisRaw("Horizontal"));
    }
    // The fourth step would reach 1.2 and is held at 1. The leading :: is needed because this code
    // sits in rb::testing, which would otherwise be searched first.
    EXPECT_THAT(smoothed, ::testing::Pointwise(::testing::FloatNear(1e-5f),
                                               std::vector<float>{0.3f, 0.6f, 0.9f, 1.0f}));
    EXPECT_THAT(raw, ::testing::Each(1.0f));

    // Left with right still held: both sides cancel, so it falls at gravity.
    Key(Key::LeftArrow, true);
    Frame(kDt);
    EXPECT_NEAR(Axis("Horizontal"), 0.7f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);

    // Letting go of right leaves left: straight through 0 to the left.
    Key(Key::D, false);
    Frame(kDt);
    // The 0.7 left over is dropped to 0 by the snap before the step of 0.3 to the left.
    EXPECT_NEAR(Axis("Horizontal"), -0.3f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
}

TEST_F(AxisTest, EachAxisHasItsKeysAndBothOfAPairCount) {
    struct Case {
        const char* axis;
        rb::Key key;
        float sign;
    };
    const Case cases[] = {
        {"Vertical", Key::W, 1},         {"Vertical", Key::UpArrow, 1},
        {"Vertical", Key::S, -1},        {"Vertical", Key::DownArrow, -1},
        {"Horizontal", Key::A, -1},      {"Horizontal", Key::RightArrow, 1},
        {"DroneHeight", Key::R, 1},      {"DroneHeight", Key::F, -1},
        {"DroneHeight", Key::PageUp, 1}, {"DroneHeight", Key::PageDown, -1},
    };
    for (const Case& c : cases) {
        Key(c.key, true);
        Frame(kDt);
        EXPECT_EQ(Input::GetAxisRaw(c.axis), c.sign) << c.axis << " " << KeyName(c.key);
        Key(c.key, false);
        // One second at 3 units/s is far more than the 0.3 built up, so the axis is at 0 before
        // the next case, which may use the same axis.
        Frame(1.0f);  // back to rest
        EXPECT_EQ(Axis(c.axis), 0) << c.axis << " " << KeyName(c.key);
    }
}

TEST_F(AxisTest, MouseAxesReadThisFramesMovementAndWheel) {
    Send(sdl::MouseMotion(100, 100));
    // This frame uses up the first movement, so the next one is measured from a known point, 100,
    // 100.
    Frame();
    Send(sdl::MouseMotion(150, 80));  // 50 right, 20 up
    Send(sdl::Wheel(1));
    Frame();
    // The axes read a tenth of the raw movement: 50 gives 5, 20 gives 2 and one wheel notch gives
    // 0.1. Window y grows downward, so going from 100 to 80 counts as plus 20.
    EXPECT_FLOAT_EQ(Axis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(Axis("Mouse Y"), 2.0f);
    EXPECT_FLOAT_EQ(Axis("Mouse ScrollWheel"), 0.1f);
    EXPECT_EQ(Input::mouseDelta(), Vec2(50, 20));
    Frame();
    EXPECT_EQ(Axis("Mouse X"), 0);
    EXPECT_EQ(Axis("Mouse ScrollWheel"), 0);
    // A wheel set to natural scrolling reports the other way round.
    Send(sdl::Wheel(-2, /*flipped=*/true));
    Frame();
    EXPECT_FLOAT_EQ(Axis("Mouse ScrollWheel"), 0.2f);
}

TEST_F(AxisTest, AnUnknownNameReadsZeroAndIsLoggedOnce) {
    EXPECT_EQ(Axis("Horizontl"), 0);
    EXPECT_EQ(Input::GetAxisRaw("Horizontl"), 0);
    EXPECT_FALSE(Input::GetButton("Handbreak"));
    int lines = 0;
    for (const LogLine& l : Log::TakeCaptured())
        if (l.level == LogLevel::Error && l.text.find("Horizontl") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    // Taking the captured lines above does not reset this count.
    EXPECT_EQ(Log::ErrorCount(), 2u);  // the axis once, the button once
}

TEST_F(AxisTest, NamedButtonsFollowTheirKeys) {
    for (const ButtonBinding& b : DefaultButtons()) {
        // Just the first key of each binding is tried, and the list must not be empty, since
        // front() on an empty one is undefined.
        Key(b.keys.front(), true);
        Frame();
        EXPECT_TRUE(Input::GetButton(b.name)) << b.name;
        EXPECT_TRUE(Input::GetButtonDown(b.name)) << b.name;
        Frame();
        // The key is still held, but the press is reported only in the frame where it happened.
        EXPECT_FALSE(Input::GetButtonDown(b.name)) << b.name;
        Key(b.keys.front(), false);
        Frame();
        EXPECT_FALSE(Input::GetButton(b.name)) << b.name;
        EXPECT_TRUE(Input::GetButtonUp(b.name)) << b.name;
    }
}

}  // namespace
}  // namespace rb::testing
