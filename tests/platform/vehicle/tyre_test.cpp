// The tyre on its own: the slip curve, rolling against spinning and locking, and the
// friction circle between driving and cornering.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/vehicle/powertrain.h"
#include "platform/vehicle/tyre.h"

namespace rb {
namespace {

// A third of a 0.02 s step, about 0.0067 s.
constexpr float kDt = 0.02f / 3;

TEST(SlipCurve, RisesToThePeakThenFallsToTheSlidingShare) {
    // The peak is at slip 0.1 and the sliding share starts at 3 times that. Slip 0.2 lies halfway
    // between, so it gives 1 - 0.4 / 2 = 0.8. A negative slip grips like its positive twin.
    const SlipCurve c{0.1f, 3};
    const struct {
        float slip, grip;
    } points[] = {{0, 0},      {0.05f, 0.5f}, {0.1f, 1},  {-0.1f, 1},
                  {0.2f, 0.8f}, {0.3f, 0.6f},  {0.9f, 0.6f}};
    for (const auto& p : points) EXPECT_NEAR(c.Grip(p.slip, 0.6f), p.grip, 1e-5f) << p.slip;
}

// A loaded tyre rolling forward at `speed` with nothing asked of it yet.
TyreContact Rolling(float speed) {
    TyreContact c;
    c.load = 4000;
    c.grip = 0.6f;  // 2400 N at the peak
    c.slide = 0.7f;
    c.forwardSpeed = speed;
    // Both stops lie far above the 2400 N peak, so grip sets the limit. The parked tyre test
    // lowers sideStop to 800 to make the stop the limit instead.
    c.forwardStop = 1e5f;
    c.sideStop = 1e5f;
    return c;
}

// A tyre that has been rolling with the ground at `speed`.
TyreState RollingState(float speed) {
    TyreState st;
    st.contact = true;
    st.wheelSpeed = speed;
    return st;
}

// Runs `steps` sub-steps with the ground speed held (a heavy car), returns the last forces.
TyreForces Steps(const TyreContact& c, TyreState& st, int steps = 30) {
    TyreForces f;
    // The contact stays fixed while the state carries over from step to step, so a second call
    // with the same state goes on where the first ended. The default 30 steps cover 0.2 s.
    for (int i = 0; i < steps; ++i) f = SolveTyre(TyreSettings{}, c, kDt, st);
    return f;
}

TEST(Tyre, RollsWithADriveItHoldsAndSpinsUpWithOneItCannot) {
    TyreContact c = Rolling(5);
    c.drive = c.spinDrive = 1500;
    TyreState st = RollingState(5);
    TyreForces f = Steps(c, st);
    EXPECT_FLOAT_EQ(f.forward, 1500);
    EXPECT_FALSE(st.slipping);
    EXPECT_FLOAT_EQ(st.wheelSpeed, 5) << "a rolling wheel turns with the ground";
    EXPECT_EQ(st.slide, 0);

    // The same tyre goes on from its rolling state, now with 6000 N against a grip of 2400 N.
    c.drive = c.spinDrive = 6000;
    f = Steps(c, st);
    EXPECT_TRUE(st.slipping);
    EXPECT_GT(st.wheelSpeed, 5 * 1.5f) << "the wheel spins up";
    EXPECT_LT(f.forward, 2400) << "never more than the peak";
    EXPECT_NEAR(f.forward, 2400 * 0.7f, 50) << "a spinning tyre slides at its sliding share";
    EXPECT_GT(st.slide, 0.5f);

    c.drive = c.spinDrive = 0;  // off the throttle: the wheel comes back to the ground
    // Runs 200 steps, about 1.3 s, to give the spinning wheel time to slow down to the ground
    // speed.
    f = Steps(c, st, 200);
    EXPECT_FALSE(st.slipping);
    EXPECT_FLOAT_EQ(st.wheelSpeed, 5);
}

TEST(Tyre, TheHandbrakeLocksTheWheelAndTheAntiLockFootBrakeDoesNot) {
    TyreContact c = Rolling(10);
    // More than the 2400 N of grip, so the wheel stops dead and the tyre slides at 2400 * 0.7 =
    // 1680 N.
    c.handbrake = 6000;
    TyreState st = RollingState(10);
    TyreForces f = Steps(c, st);
    EXPECT_TRUE(st.slipping);
    EXPECT_EQ(st.wheelSpeed, 0) << "locked";
    EXPECT_LT(f.forward, 0) << "against the motion";
    EXPECT_NEAR(f.forward, -2400 * 0.7f, 50);

    TyreContact foot = Rolling(10);
    // The same 6000 N on the foot brake is held to 95% of the peak, 2280 N, and the wheel keeps
    // rolling.
    foot.footBrake = 6000;
    TyreState rolling = RollingState(10);
    f = Steps(foot, rolling);
    EXPECT_FALSE(rolling.slipping);
    EXPECT_NEAR(f.forward, -2400 * 0.95f, 1) << "braking at the edge of the grip";
}

TEST(Tyre, PastThePeakSlipAngleGripFallsAndDrivingLeavesLessForCornering) {
    auto side = [](float angleDeg, float drive) {
        TyreContact c = Rolling(15);
        // Turns a slip angle into a sideways speed: 6 degrees at 15 m/s is about 1.58 m/s.
        c.sideSpeed = 15 * std::tan(angleDeg * 3.14159265f / 180);
        c.drive = c.spinDrive = drive;
        TyreState st = RollingState(15);
        return std::fabs(SolveTyre(TyreSettings{}, c, kDt, st).side);
    };
    const float small = side(2, 0), peak = side(6, 0), wide = side(30, 0);
    EXPECT_LT(small, peak);
    EXPECT_GT(peak, 2400 * 0.9f);
    EXPECT_LT(wide, peak * 0.8f) << "a sliding tyre holds less than one at its peak";
    // On a friction circle of 2400 N, driving with 2000 N leaves sqrt(2400² - 2000²), about 1327
    // N, for the side. That is some 55% of the peak, under the 60% asked here.
    EXPECT_LT(side(6, 2000), peak * 0.6f) << "what drives cannot also corner";
}

TEST(Tyre, AParkedTyreHoldsSideways) {
    TyreContact c = Rolling(0);
    c.sideSpeed = 0.05f;
    // Well under the grip, so the side force is this whole stop, pointed against the drift.
    c.sideStop = 800;
    TyreState st = RollingState(0);
    EXPECT_NEAR(SolveTyre(TyreSettings{}, c, kDt, st).side, -800, 1);
}

TEST(DriveSplitWanted, SaysWhatEachWheelIsPushedWithBeforeItsGrip) {
    Differential open("open", 0, false);
    std::vector<float> wanted;
    // The open differential drives the last two wheels, so wheel 2 is offered half of 4000. It can
    // hold 500: the result is cut to that, while `wanted` keeps the uncut 2000. The locked one
    // below offers 4000 / 4 = 1000 to each wheel, though none can hold more than 500.
    const std::vector<float> out = SplitDrive(open, 4000, {true, true, false, false},
                                              {true, false, true, false}, {5000, 5000, 500, 5000},
                                              &wanted);
    EXPECT_FLOAT_EQ(out[2], 500);
    EXPECT_FLOAT_EQ(wanted[2], 2000) << "the light wheel is pushed with its half and spins";
    EXPECT_FLOAT_EQ(wanted[0], 0);
    Differential locked("locked", 0.5f, true);
    SplitDrive(locked, 4000, {true, true, false, false}, {true, false, true, false},
               {500, 500, 500, 500}, &wanted);
    for (float w : wanted) EXPECT_FLOAT_EQ(w, 1000);
}

}  // namespace
}  // namespace rb
