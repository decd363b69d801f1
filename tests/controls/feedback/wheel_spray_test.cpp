// Spray comes from a wheel that slips or runs fast on loose ground, in the ground's
// colour, and from nothing else.

#include "controls/feedback/wheel_spray.h"

#include <gtest/gtest.h>

#include "feedback_rig.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/surface.h"

namespace rb::test {
namespace {

// Puts the jeep in one state of motion on one kind of ground and checks wheel by wheel whether
// WheelSpray throws particles. Each SprayCase names the ground, the motion and the axles expected
// to spray, and the single test body runs once for each case. After the first check the same car
// is stopped, and every wheel must fall quiet with no particles left.
enum class Doing { Standing, Cruising, Fast, LockedRear };

struct SprayCase {
    const char* tag;
    Doing doing;
    bool front, rear;  // which wheels spray
};

class SprayTest : public ::testing::TestWithParam<SprayCase> {};

TEST_P(SprayTest, OnlySlippingOrFastWheelsOnLooseGround) {
    const SprayCase& c = GetParam();
    PhysicsHarness h;
    MakeFlatGround(h, c.tag);
    VehicleController* vc = MakeCar(h, {0, 1, -1000});
    auto* spray = vc->gameObject().AddComponent<WheelSpray>();
    vc->powertrain.transmission.SetOutput(vc->powertrain.differential(2));
    Seconds(h, 1);
    // Cruising and LockedRear share speed 6, so the handbrake is the only difference between them.
    // On snow that alone turns the rear spray on.
    const float speed = c.doing == Doing::Standing ? 0 : c.doing == Doing::Fast ? 16.0f : 6.0f;
    if (speed > 0) {
        vc->body()->SetVelocity({0, 0, speed});
        Hold(*vc, 0.25f, c.doing == Doing::LockedRear ? 1.0f : 0.0f);
    }
    Seconds(h, 0.3f);
    // The ground is one surface, so wheel 0 gives the colour expected from every wheel. The check
    // for null must come before the colour is read below.
    const SurfacePreset* ground = vc->WheelSurface(0);
    ASSERT_NE(ground, nullptr);
    for (int w = 0; w < vc->wheelCount(); ++w) {
        const bool front = vc->wheels[static_cast<std::size_t>(w)].front;
        const bool expected = front ? c.front : c.rear;
        EXPECT_EQ(spray->Spraying(w), expected) << c.tag << " wheel " << w;
        // A wheel that is not spraying must still have its particle system, because its emission
        // rate is read below.
        ParticleSystem* p = spray->spray(w);
        ASSERT_NE(p, nullptr);
        if (expected) {
            EXPECT_GT(p->particleCount(), 0);
            const Color col = spray->SprayColour(w);
            EXPECT_FLOAT_EQ(col.r, ground->dustColor.x);
            EXPECT_FLOAT_EQ(col.g, ground->dustColor.y);
            EXPECT_FLOAT_EQ(col.b, ground->dustColor.z);
        } else {
            // Tests the rate and not the particle count, since particles thrown earlier may still
            // be alive.
            EXPECT_EQ(p->emissionRate, 0);
        }
    }
    // Standing again: the spray dies down.
    vc->body()->SetVelocity(Vec3(0));
    Hold(*vc, 0, 1);
    // Long enough for particles already in the air to expire, as the count must reach zero and not
    // just the emission stop.
    Seconds(h, 2);
    for (int w = 0; w < vc->wheelCount(); ++w) {
        EXPECT_FALSE(spray->Spraying(w));
        EXPECT_EQ(spray->spray(w)->particleCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Grounds, SprayTest,
                         ::testing::Values(SprayCase{"Snow", Doing::Standing, false, false},
                                           SprayCase{"Snow", Doing::Cruising, false, false},
                                           SprayCase{"Snow", Doing::Fast, true, true},
                                           SprayCase{"Snow", Doing::LockedRear, false, true},
                                           SprayCase{"MudSand", Doing::Fast, true, true},
                                           SprayCase{"Rock", Doing::Fast, false, false},
                                           SprayCase{"Rock", Doing::LockedRear, false, false}));

}  // namespace
}  // namespace rb::test
