// A car at rest falls asleep (no wheel rays, Bullet leaves it be) and wakes when it is
// driven, hit, placed, or its ground goes; asleep on a slope it does not creep.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/vehicle_sleep.h"
#include "test_car.h"

namespace rb::test {
namespace {

void Park(VehicleController& vc) {
    VehicleInputs in;
    in.handbrake = 1;
    vc.HoldInputs(in);
}

// Rays cast per second over `seconds`.
float RaysPerSecond(PhysicsHarness& h, float seconds) {
    const std::uint64_t before = h.world().raycastCount();
    Seconds(h, seconds);
    return static_cast<float>(h.world().raycastCount() - before) / seconds;
}

class VehicleSleepTest : public ::testing::Test {
  protected:
    PhysicsHarness h;
    VehicleController* car = nullptr;
    void SetUp() override {
        MakeFlatGround(h);
        car = MakeCar(h);
        Park(*car);
    }
    Vec3 At() const { return car->transform().position(); }
    // Parked long enough to have settled and fallen asleep.
    void Settle() {
        Seconds(h, 3);
        ASSERT_TRUE(car->sleeping()) << "a parked car at rest sleeps";
    }
};

TEST_F(VehicleSleepTest, AParkedCarSleepsCastingAlmostNoRaysAndWakesWhenDriven) {
    EXPECT_FALSE(car->sleeping()) << "not at once: it has to come to rest first";
    const float awake = RaysPerSecond(h, 0.5f);
    EXPECT_GT(awake, 500) << "four wheels at 150 sub-steps a second";
    Settle();
    const float fuel = car->fuelModule.fuelAmount;
    const float asleep = RaysPerSecond(h, 5);
    EXPECT_TRUE(car->sleeping());
    EXPECT_LT(asleep, awake / 10) << "only the probes of its ground";
    EXPECT_TRUE(car->WheelInContact(0)) << "still standing on its wheels";
    // The engine idles on: fuel burns at the idle rate while it sleeps.
    // (within a quarter: 60 litres in a float round each sub-step's sip)
    EXPECT_NEAR(fuel - car->fuelModule.fuelAmount, car->fuelModule.idleConsumption * 5,
                car->fuelModule.idleConsumption * 5 / 4);

    const Vec3 parked = At();
    Drive(*car, 1);
    h.Step();
    EXPECT_FALSE(car->sleeping()) << "throttle wakes it";
    Seconds(h, 2);
    EXPECT_GT(glm::length(At() - parked), 2) << "and it drives off";
}

TEST_F(VehicleSleepTest, InputsThatWakeIt) {
    struct Case {
        const char* what;
        VehicleInputs in;
    };
    VehicleInputs steer, brake, boost, release;
    steer.steer = 0.5f, steer.handbrake = 1;
    brake.brake = 1, brake.handbrake = 1;
    boost.boost = true, boost.handbrake = 1;
    const Case cases[] = {{"steering", steer},
                          {"the brake", brake},
                          {"boost", boost},
                          {"the handbrake let off", release}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Park(*car);
        Settle();
        car->HoldInputs(c.in);
        h.Step();
        EXPECT_FALSE(car->sleeping());
    }
}

TEST_F(VehicleSleepTest, ABodyThatHitsItWakesIt) {
    Settle();
    const Vec3 parked = At();
    GameObject* crate = h.Create("Crate");
    crate->transform().SetPosition(parked + Vec3(-6, 0.3f, 0));
    crate->AddComponent<BoxCollider>(Vec3(1, 1, 1));
    auto* body = crate->AddComponent<Rigidbody>(400.0f);
    body->SetVelocity({12, 0, 0});
    Seconds(h, 1);
    EXPECT_FALSE(car->sleeping() && glm::length(At() - parked) < 1e-4f)
        << "the crate hit it: awake, or shoved and asleep again";
    EXPECT_GT(glm::length(At() - parked), 0.01f) << "the hit moved it";
}

TEST_F(VehicleSleepTest, PlacingItElsewhereWakesItAndItSleepsAgainThere) {
    Settle();
    car->PlaceAt({20, 1, 5}, Euler(0, 90, 0));
    EXPECT_FALSE(car->sleeping());
    h.Step();
    EXPECT_FALSE(car->sleeping());
    Seconds(h, 3);
    EXPECT_TRUE(car->sleeping());
    EXPECT_NEAR(At().x, 20, 0.05f);
    EXPECT_NEAR(At().z, 5, 0.05f);
}

// The wheels' last hits name the plinth's collider after it is destroyed: neither an
// awake car's next sub-step nor a sleeping car's probe may read it.
TEST_F(VehicleSleepTest, GroundTakenAwayWakesItAndItFalls) {
    for (bool asleep : {false, true}) {
        SCOPED_TRACE(asleep ? "asleep" : "awake, steering");
        GameObject* plinth = h.Create("Plinth");
        plinth->transform().SetPosition({40, 1, 0});
        plinth->AddComponent<BoxCollider>(Vec3(6, 2, 8));
        car->PlaceAt({40, 3, 0}, Quat(1, 0, 0, 0));
        VehicleInputs in;
        in.handbrake = 1;
        in.steer = asleep ? 0.0f : 0.2f;
        car->HoldInputs(in);
        Seconds(h, 3);
        EXPECT_EQ(car->sleeping(), asleep);
        const float up = At().y;
        EXPECT_GT(up, 2);
        Destroy(plinth);
        Seconds(h, 0.5f);
        EXPECT_FALSE(car->sleeping() && At().y > up - 0.01f) << "woke within a probe or two";
        Seconds(h, 2);
        EXPECT_LT(At().y, 1.5f) << "down on the ground";
    }
}

TEST(VehicleSleep, ASleepingCarOnASlopeDoesNotCreep) {
    PhysicsHarness h;
    // Ground rising 1 in 8 along +z (about 7 degrees).
    GameObject* g = h.Create("Slope");
    constexpr int n = 33;
    std::vector<float> heights(n * n);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) heights[z * n + x] = static_cast<float>(z) * 4.0f / 8.0f;
    g->AddComponent<TerrainCollider>(n, n, heights, Vec2(4, 4), Vec3(-64, 0, -64));
    VehicleController* car = MakeCar(h, Vec3(0, 9.2f, 0));
    Park(*car);
    Seconds(h, 4);
    // Awake, the handbrake lets it creep down at about 2.5 cm/s: slow enough to count
    // as at rest, so it sleeps.
    ASSERT_TRUE(car->sleeping());
    const Vec3 parked = car->transform().position();
    Seconds(h, 20);
    EXPECT_TRUE(car->sleeping());
    EXPECT_LT(glm::length(car->transform().position() - parked), 1e-4f) << "not a millimetre";
}

}  // namespace
}  // namespace rb::test
