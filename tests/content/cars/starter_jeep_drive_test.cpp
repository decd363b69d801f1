// The starter jeep (the garage's first car) on test ground built here: how each drive
// mode climbs each surface, and grip running out in a hard turn at speed.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/cars/jeep_template.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_harness.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb {
namespace {

constexpr int kRear = 0, kFourWheel = 1, kLocked = 2;

VehicleController* SpawnStarter(PhysicsHarness& h, const Vec3& at, const Quat& facing, int mode) {
    GameObject* car = h.engine().Instantiate(MakeJeepTemplate(FleetSpecs().front()), at, facing);
    auto* vc = car->GetComponent<VehicleController>();
    vc->powertrain.transmission.SetOutput(vc->powertrain.differential(mode));
    return vc;
}

void Hold(VehicleController& vc, float throttle, float steer = 0) {
    VehicleInputs in;
    in.throttle = throttle;
    in.steer = steer;
    vc.HoldInputs(in);
}

void Seconds(PhysicsHarness& h, float s) {
    h.Step(static_cast<int>(s / 0.02f + 0.5f));
}

struct Climb {
    float speed;   // m/s along the slope over the last seconds
    float gained;  // metres of height from the start
};

// Full throttle up a long straight slope of `degrees` whose ground carries `tag`.
Climb ClimbSlope(const std::string& tag, float degrees, int mode) {
    PhysicsHarness h;
    GameObject* ramp = h.Create("Ramp");
    ramp->tag = tag;
    const Quat tilt = Euler(-degrees, 0, 0);
    ramp->transform().SetPositionAndRotation({0, 0, 0}, tilt);
    ramp->AddComponent<BoxCollider>(Vec3(40, 10, 300));
    // At the foot, a little above the surface, facing up the slope.
    const Vec3 start = ramp->transform().TransformPoint({0, 5.9f, -120});
    VehicleController* vc = SpawnStarter(h, start, tilt, mode);
    Seconds(h, 1);
    const float from = vc->transform().position().y;
    Hold(*vc, 1);
    Seconds(h, 12);
    const Vec3 before = vc->transform().position();
    Seconds(h, 3);
    const Vec3 after = vc->transform().position();
    const Vec3 up = tilt * axis::Forward;
    return {glm::dot(after - before, up) / 3.0f, after.y - from};
}

struct SlopeCase {
    const char* tag;
    float degrees;
    int mode;
    float minSpeed;  // m/s up the slope at least
    float maxSpeed;  // and below this
};

class StarterJeepSlope : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(StarterJeepSlope, ClimbsAsItsDriveModeAndTheGroundAllow) {
    const SlopeCase& c = GetParam();
    const Climb got = ClimbSlope(c.tag, c.degrees, c.mode);
    EXPECT_GE(got.speed, c.minSpeed) << c.tag << " " << c.degrees << "° mode " << c.mode
                                     << ", gained " << got.gained << " m";
    EXPECT_LT(got.speed, c.maxSpeed) << c.tag << " " << c.degrees << "° mode " << c.mode
                                     << ", gained " << got.gained << " m";
}

// Four-wheel drive open and locked take a 15° dry slope at a walk or better; rear drive
// spins its light rear wheels and crawls or stalls. A 25° mud slope takes the locked
// drive: the open one loses drive through its lighter front wheels.
INSTANTIATE_TEST_SUITE_P(
    Slopes, StarterJeepSlope,
    ::testing::Values(SlopeCase{"Grass", 15, kRear, -100, 3}, SlopeCase{"Grass", 15, kFourWheel, 3, 100},
                      SlopeCase{"Grass", 15, kLocked, 3, 100}, SlopeCase{"Dirt", 15, kRear, -100, 3},
                      SlopeCase{"Dirt", 15, kFourWheel, 3, 100}, SlopeCase{"Dirt", 15, kLocked, 3, 100},
                      SlopeCase{"MudSand", 25, kRear, -100, 0.2f},
                      SlopeCase{"MudSand", 25, kFourWheel, -100, 0.2f},
                      SlopeCase{"MudSand", 25, kLocked, 0.3f, 100}));

struct Turn {
    float entry;     // m/s when the wheel went to full lock
    float yawRate;   // degrees per second, steady in the turn
    float speedOut;  // m/s after the turn
};

// Full lock (or, with `steer` 0, straight on) on flat grass from `speed`, at half throttle.
Turn FullLock(float speed, float steer = 1) {
    PhysicsHarness h;
    GameObject* ground = h.Create("Ground");
    ground->tag = "Grass";
    ground->AddComponent<BoxCollider>(Vec3(2000, 2, 2000));
    ground->transform().SetPosition({0, -1, 0});
    VehicleController* vc = SpawnStarter(h, {0, 1.2f, -900}, Quat(1, 0, 0, 0), kRear);
    Seconds(h, 1);
    Hold(*vc, 1);
    for (int i = 0; i < 50 * 20 && vc->speed() < speed; ++i) h.Step();
    const float entry = vc->speed();
    Hold(*vc, 0.5f, steer);
    Seconds(h, 1.5f);
    float yaw = 0;
    const int steps = 50;
    for (int i = 0; i < steps; ++i) {
        h.Step();
        yaw += vc->body()->angularVelocity().y;
    }
    return {entry, std::fabs(yaw / steps) * kRad2Deg, vc->speed()};
}

TEST(StarterJeepTurn, GripRunsOutAtSpeedAndTheTurnScrubsSpeedOff) {
    const Turn slow = FullLock(8);
    const Turn fast = FullLock(16);
    const Turn straight = FullLock(16, 0);
    ASSERT_GE(fast.entry, 16);
    ASSERT_GE(slow.entry, 8);
    EXPECT_GT(slow.yawRate, 10) << "it turns";
    EXPECT_LT(fast.yawRate, 2 * slow.yawRate)
        << "yaw " << fast.yawRate << "°/s at 16 m/s, " << slow.yawRate << "°/s at 8 m/s";
    EXPECT_GT(straight.speedOut, straight.entry) << "half throttle still pulls on the straight";
    EXPECT_LT(fast.speedOut, fast.entry - 0.5f) << "the sliding front tyres scrub speed off";
}

}  // namespace
}  // namespace rb
