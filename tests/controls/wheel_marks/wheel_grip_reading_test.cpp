// The wheels as the marks and splashes read them, on a car with drawn wheels (which the
// car moves after every frame): standing and rolling wheels touch and hold, a flying
// one touches nothing, the locked rear wheels of a handbrake turn slide.

#include <gtest/gtest.h>

#include <algorithm>

#include "controls/feedback/wheel_grip.h"
#include "controls/wheel_marks/slide_rig.h"

namespace rb {
namespace {

float MostSlide(const VehicleController& car) {
    float most = 0;
    for (int i = 0; i < car.wheelCount(); ++i) most = std::max(most, ReadWheelGrip(car, i).slide);
    return most;
}

TEST(WheelGripReadingTest, BetweenFramesTheWheelsStillTouchTheGround) {
    test::SlideRig rig;
    for (int step = 0; step < 3; ++step) {
        rig.h.Step();  // the frame ends with the wheel models moved
        for (int i = 0; i < rig.car->wheelCount(); ++i) {
            SCOPED_TRACE(i);
            const WheelGrip g = ReadWheelGrip(*rig.car, i);
            EXPECT_TRUE(g.contact) << "parked on flat ground";
            EXPECT_NEAR(g.contactPoint.y, 0, 0.02f) << "where the tyre meets the ground";
        }
        EXPECT_EQ(rig.car->WheelsOffTheGround(), 0);
    }
    EXPECT_EQ(MostSlide(*rig.car), 0);
    rig.RunUpTo(12);
    ASSERT_GT(rig.car->speed(), 11);
    EXPECT_LT(MostSlide(*rig.car), 0.1f) << "rolling straight at speed";
    // Thrown up into the air, still moving fast.
    rig.car->body()->SetVelocity(Vec3(8, 12, 8));
    test::Seconds(rig.h, 0.3f);
    EXPECT_EQ(rig.car->WheelsOffTheGround(), 4);
    for (int i = 0; i < rig.car->wheelCount(); ++i)
        EXPECT_FALSE(ReadWheelGrip(*rig.car, i).contact);
}

TEST(WheelGripReadingTest, AHandbrakeTurnSlidesTheRearWheels) {
    test::SlideRig rig;
    rig.RunUpTo(15);
    rig.HandbrakeTurn();
    float rear = 0;
    for (int i = 0; i < 25; ++i) {
        rig.h.Step();
        rear = std::max({rear, ReadWheelGrip(*rig.car, 2).slide, ReadWheelGrip(*rig.car, 3).slide});
    }
    EXPECT_GT(rear, 0.8f) << "the locked rear wheels slide";
}

}  // namespace
}  // namespace rb
