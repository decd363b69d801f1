// The turning props: one spins on its own up axis by time, the other by fixed degrees
// a frame about the world axes.

#include <gtest/gtest.h>

#include <cmath>

#include "controls/world/constant_rotation.h"
#include "controls/world/rotate.h"
#include "platform/physics/physics_harness.h"

namespace rb {
namespace {

float AngleBetween(const Vec3& a, const Vec3& b) {
    return std::acos(Clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1, 1)) * kRad2Deg;
}

TEST(PropsTest, ConstantRotationTurnsAboutItsOwnTiltedUpAxisByDegreesPerSecond) {
    PhysicsHarness h;
    GameObject* sign = h.Create("Sign");
    sign->transform().SetRotation(Euler(0, 0, 90));  // lying on its side
    const Vec3 up = sign->transform().up(), forward = sign->transform().forward();
    sign->AddComponent<ConstantRotation>()->rotationSpeed = 30;
    for (int i = 0; i < 10; ++i) h.engine().RunFrame(0.05f);  // half a second
    EXPECT_NEAR(glm::length(sign->transform().up() - up), 0.0f, 1e-4f);
    EXPECT_NEAR(AngleBetween(sign->transform().forward(), forward), 15.0f, 0.05f);
}

TEST(PropsTest, RotateTurnsTheSameDegreesEveryFrameWhateverTheFrameTime) {
    PhysicsHarness h;
    GameObject* mill = h.Create("Windmill");
    auto* spin = mill->AddComponent<rotate>();
    spin->XSpeed = 0;
    spin->YSpeed = 0;
    spin->ZSpeed = 5;
    mill->transform().SetRotation(Euler(0, 90, 0));  // facing +X: its right is world -Z
    const Vec3 up = mill->transform().up();
    h.engine().RunFrame(0.001f);  // first frame already turns
    h.engine().RunFrame(0.3f);
    EXPECT_NEAR(AngleBetween(mill->transform().up(), up), 10.0f, 0.05f);
    EXPECT_NEAR(glm::dot(mill->transform().right(), axis::Forward), -1.0f, 1e-4f)
        << "about world Z (its right), not its own forward";
}

}  // namespace
}  // namespace rb
