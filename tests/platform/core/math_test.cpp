/*
 * Checks the rotation and angle helpers against known results, with tolerances where rounding
 * enters.
 */
#include "platform/core/math.h"

#include <gtest/gtest.h>

namespace rb {
namespace {

TEST(MathTest, EulerRoundTripsAndMatchesAxes) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 5}, {80, 270, 190}};
    for (const Vec3& e : cases) {
        const Quat q = Euler(e);
        const Quat back = Euler(EulerAngles(q));
        // A quaternion and its negative are the same turn, so the absolute dot product is
        // compared; the angles themselves may come back in another form.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << " " << e.y << " " << e.z;
    }
    // Yaw of 90 turns forward to the right; pitch of 90 points forward down.
    const Vec3 f = Euler(0, 90, 0) * axis::Forward;
    EXPECT_NEAR(f.x, 1, 1e-5);
    const Vec3 d = Euler(90, 0, 0) * axis::Forward;
    EXPECT_NEAR(d.y, -1, 1e-5);
}

TEST(MathTest, AngleHelpers) {
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    // A step of 3 would give 12, so it stops at the target.
    EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
    // The factor is clamped to 1; unclamped, 2 would give 20.
    EXPECT_FLOAT_EQ(Lerp(0, 10, 2), 10);
    const Quat look = LookRotation(Vec3(0, 0, -1));
    EXPECT_NEAR((look * axis::Forward).z, -1, 1e-5);
}

}  // namespace
}  // namespace rb
