// The one slide reading every wheel effect follows: nothing while the car stands,
// rolls straight or flies; a wheel that slides reads high.

#include "controls/wheel_marks/wheel_slide.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "controls/wheel_marks/slide_rig.h"

namespace rb {
namespace {

float MaxSlide(const VehicleController& car) {
    float most = 0;
    for (int i = 0; i < car.wheelCount(); ++i) most = std::max(most, WheelSlide(car, i));
    return most;
}

TEST(WheelSlideTest, RollingStandingAndFlyingWheelsDoNotSlide) {
    test::SlideRig rig;
    EXPECT_EQ(MaxSlide(*rig.car), 0) << "parked";
    rig.RunUpTo(12);
    ASSERT_GT(rig.car->speed(), 11);
    EXPECT_LT(MaxSlide(*rig.car), 0.1f) << "rolling straight at speed";
    // Thrown up into the air, still moving fast.
    rig.car->body()->SetVelocity(Vec3(8, 12, 8));
    test::Seconds(rig.h, 0.3f);
    ASSERT_EQ(rig.car->WheelsOffTheGround(), 4);
    EXPECT_EQ(MaxSlide(*rig.car), 0) << "in the air";
    EXPECT_EQ(WheelSlide(*rig.car, -1), 0);
    EXPECT_EQ(WheelSlide(*rig.car, 4), 0);
}

TEST(WheelSlideTest, AHandbrakeTurnSlidesTheRearWheels) {
    test::SlideRig rig;
    rig.RunUpTo(15);
    rig.HandbrakeTurn();
    float rear = 0, front = 0;
    for (int i = 0; i < 25; ++i) {
        rig.h.Step();
        rear = std::max({rear, WheelSlide(*rig.car, 2), WheelSlide(*rig.car, 3)});
        front = std::max({front, WheelSlide(*rig.car, 0), WheelSlide(*rig.car, 1)});
    }
    EXPECT_GT(rear, 0.8f) << "the locked rear wheels slide";
    EXPECT_GE(rear, front);
}

TEST(WheelSlideTest, ACarPushedSidewaysSlidesOnEveryWheel) {
    test::SlideRig rig;
    // Standing, then shoved broadside at 6 m/s: every tyre is dragged across the ground.
    rig.car->body()->SetVelocity(rig.car->transform().right() * 6.0f);
    rig.h.Step();
    for (int i = 0; i < rig.car->wheelCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(WheelSlipSpeed(*rig.car, i), 2.0f);
        EXPECT_GT(WheelSlide(*rig.car, i), 0.25f);
    }
}

}  // namespace
}  // namespace rb
