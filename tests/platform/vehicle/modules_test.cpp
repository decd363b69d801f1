// The vehicle's modules: fuel use, damage and repair, flip-over, trailer hitch, parts
// switched off by their parent, and the mobile input provider.

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "platform/vehicle/mobile_input.h"
#include "platform/vehicle/vehicle_manager.h"
#include "test_car.h"

namespace rb::test {
namespace {

// Checks the parts that hang on a VehicleController, along with the on-screen controls that can
// feed it. Fuel consumption and input merging are tested by direct calls, while damage, flipping,
// towing, nitrous and switched-off parts need a car in a stepped world. Inputs reach a car either
// through Drive or through MobileInputProvider, whose static Read joins the on-screen controls
// with a registered KeysAndPads source. That registration is static too, so a source has to be
// taken out before it goes out of scope.
TEST(FuelModuleTest, ConsumptionGrowsWithThrottleAndRevs) {
    FuelModule f;
    // With no throttle the engine still burns fuel, and this idle figure is the floor for the
    // comparisons below, which raise throttle and revs.
    const float idle = f.Consumption(0, 0.2f, 1);
    EXPECT_GT(idle, 0);
    EXPECT_GT(f.Consumption(0.5f, 0.5f, 1), idle);
    EXPECT_GT(f.Consumption(1, 0.5f, 1), f.Consumption(0.5f, 0.5f, 1));
    EXPECT_GT(f.Consumption(1, 1, 1), f.Consumption(1, 0.5f, 1));
    // The last argument scales the result linearly: 2 must use exactly twice what 1 does.
    EXPECT_FLOAT_EQ(f.Consumption(1, 1, 2), 2 * f.Consumption(1, 1, 1));
    // SetFuel clamps at both ends: -3 becomes 0 and 1000 becomes the tank's capacity.
    f.SetFuel(-3);
    EXPECT_EQ(f.fuelAmount, 0);
    f.SetFuel(1000);
    EXPECT_EQ(f.fuelAmount, f.fuelCapacity);
}

TEST(VehicleModules, HittingAWallDamagesAndRepairClears) {
    PhysicsHarness h;
    MakeFlatGround(h);
    GameObject* wall = h.Create("Wall");
    wall->transform().SetPosition({0, 2, 40});
    wall->AddComponent<BoxCollider>(Vec3(20, 4, 1));
    VehicleController* vc = MakeCar(h);
    Seconds(h, 1);
    Drive(*vc, 1);
    Seconds(h, 2);
    EXPECT_EQ(vc->damageModule.damage, 0) << "driving is no damage";
    Seconds(h, 6);
    // The wall is 1 m thick around z 40, so a car centre still below 40 has not gone through it.
    EXPECT_LT(vc->transform().position().z, 40);
    EXPECT_GT(vc->damageModule.damage, 0);
    EXPECT_LT(vc->damageModule.TorqueFactor(), 1);
    vc->damageModule.Repair();
    EXPECT_EQ(vc->damageModule.damage, 0);
}

TEST(VehicleModules, FlipOverTurnsAnOverturnedCarUprightGradually) {
    PhysicsHarness h;
    MakeFlatGround(h);
    VehicleController* vc = MakeCar(h, Vec3(0, 1.2f, 0));
    // Rolled 180 degrees onto its roof with a heading of 30, so that the last check can tell
    // whether the flip keeps the heading.
    vc->transform().SetRotation(Euler(0, 30, 180));
    Seconds(h, 2);
    ASSERT_TRUE(vc->flipOver.IsOverturned());
    ASSERT_TRUE(vc->flipOver.FlipOver());
    EXPECT_FALSE(vc->flipOver.FlipOver()) << "one flip at a time";
    Seconds(h, vc->flipOver.flipDuration * 0.5f);
    // The dot product is -1 on the roof, 0 on the side and 1 upright, so half way through the flip
    // it should be well away from both ends.
    const float halfway = glm::dot(vc->transform().up(), axis::Up);
    EXPECT_GT(halfway, -0.9f);
    EXPECT_LT(halfway, 0.9f) << "half way round, not snapped";
    // The second half of the flip, plus 2 s for the car to drop onto its wheels and settle.
    Seconds(h, vc->flipOver.flipDuration * 0.5f + 2);
    EXPECT_FALSE(vc->flipOver.flipping());
    EXPECT_GT(glm::dot(vc->transform().up(), axis::Up), 0.95f);
    EXPECT_NEAR(vc->heading(), 30, 3) << "it keeps pointing where it pointed";
}

TEST(VehicleModules, AutoFlipWaitsItsDelay) {
    PhysicsHarness h;
    MakeFlatGround(h);
    VehicleController* vc = MakeCar(h, Vec3(0, 1.2f, 0));
    vc->flipOver.autoFlip = true;
    vc->flipOver.flipDelay = 2;
    vc->transform().SetRotation(Euler(0, 0, 180));
    Seconds(h, 1.5f);
    EXPECT_FALSE(vc->flipOver.flipping());
    // That makes 6.5 s in all, enough for the 2 s delay, the flip itself and settling.
    Seconds(h, 5);
    EXPECT_GT(glm::dot(vc->transform().up(), axis::Up), 0.95f);
}

// The coupling sits 2 m ahead of the centre, beyond the box's front face at 1.5 m. The sphere
// reaches down to -0.85 m, below the box's underside at -0.4 m, so the trailer rests on it, and
// its low friction lets it slide along like a wheel.
GameObject* MakeTrailer(PhysicsHarness& h, const Vec3& at) {
    GameObject* t = h.Create("Trailer");
    t->transform().SetPosition(at);
    auto* trailer = t->AddComponent<Trailer>();
    trailer->coupling = {0, 0, 2.0f};
    t->AddComponent<BoxCollider>(Vec3(1.8f, 0.8f, 3));
    t->AddComponent<Rigidbody>(300.0f);
    GameObject* wheels = h.Create("Axle", t);
    wheels->transform().SetLocalPosition({0, -0.45f, 0});
    wheels->AddComponent<SphereCollider>(0.4f)->SetFriction(0.05f);
    return t;
}

TEST(VehicleModules, TrailerHitchAttachesInRangeTowsAndDetaches) {
    PhysicsHarness h;
    MakeFlatGround(h);
    VehicleController* vc = MakeCar(h, Vec3(0, 1, 0));
    vc->trailerHitch.hitchPoint = {0, -0.2f, -2.4f};
    // 30 m to the side, far out of the hitch's reach, so the search must come back empty.
    GameObject* far = MakeTrailer(h, {30, 1, 0});
    Seconds(h, 1);
    EXPECT_EQ(vc->trailerHitch.TrailerInRange(), nullptr);
    Destroy(far);
    // The coupling lands at z -3 and the hitch at -2.4, a gap of about 0.6 m, which must count as
    // in range.
    GameObject* near = MakeTrailer(h, {0, 0.9f, -5.0f});
    Seconds(h, 1);
    Trailer* t = vc->trailerHitch.TrailerInRange();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(vc->trailerHitch.AttachTrailer(*t));
    EXPECT_EQ(vc->trailerHitch.attachedTrailer(), t);
    Drive(*vc, 0.5f);
    Seconds(h, 4);
    const float carZ = vc->transform().position().z;
    EXPECT_GT(carZ, 5);
    const Vec3 hitch = vc->transform().TransformPoint(vc->trailerHitch.hitchPoint);
    const Vec3 coupling = near->transform().TransformPoint(t->coupling);
    EXPECT_LT(glm::length(hitch - coupling), 0.3f) << "the coupling stays on the hitch";

    vc->trailerHitch.DetachTrailer();
    EXPECT_EQ(vc->trailerHitch.attachedTrailer(), nullptr);
    Seconds(h, 3);
    // Hitched, the two centres are about 2.4 + 2 = 4.4 m apart, so more than 8 m shows a real
    // separation. The throttle is still held from the tow.
    EXPECT_GT(vc->transform().position().z - near->transform().position().z, 8)
        << "the car pulls away from the dropped trailer";

    // A trailer that goes away while hitched comes off on its own.
    ASSERT_TRUE(vc->trailerHitch.AttachTrailer(*t));
    Destroy(near);
    Seconds(h, 1);
    EXPECT_EQ(vc->trailerHitch.attachedTrailer(), nullptr);
}

TEST(VehicleModules, PartsOffByTheirParentDoNothingAndKeepTheirState) {
    PhysicsHarness h;
    MakeFlatGround(h);
    VehicleController* vc = MakeCar(h);
    Seconds(h, 1);
    EXPECT_TRUE(vc->initialized);
    EXPECT_EQ(vc->componentCount, static_cast<int>(vc->vehicleComponents.size()));
    EXPECT_GE(vc->componentCount, 10);
    Drive(*vc, 1);
    Seconds(h, 3);
    const int gear = vc->currentGear();
    const float fuel = vc->fuelModule.fuelAmount;
    // The throttle stays held throughout, so zero wheel force and unchanged fuel come from the
    // parts being off, not from a lack of input.
    vc->powertrain.engine.DisableByParent();
    vc->fuelModule.DisableByParent();
    Seconds(h, 1);
    for (int w = 0; w < vc->wheelCount(); ++w) EXPECT_EQ(vc->WheelDriveForce(w), 0);
    EXPECT_EQ(vc->fuelModule.fuelAmount, fuel);
    EXPECT_EQ(vc->currentGear(), gear);
    vc->powertrain.engine.EnableByParent();
    vc->fuelModule.EnableByParent();
    Seconds(h, 0.5f);
    EXPECT_LT(vc->fuelModule.fuelAmount, fuel);

    // State settings: a part listed as off starts off.
    VehicleStateSettings s;
    // Only Nitrous is listed, so loading the same settings into the damage module must leave it
    // active.
    s.components = {{"Nitrous", false}};
    vc->nitrous.LoadState(s);
    vc->damageModule.LoadState(s);
    EXPECT_FALSE(vc->nitrous.isActive());
    EXPECT_TRUE(vc->damageModule.isActive());
}

TEST(VehicleModules, NitrousPushesHarderWhileTheBoostButtonIsHeld) {
    // Drive is not called here: throttle and boost both come from the on-screen buttons, and the
    // two runs differ only in the boost button.
    auto run = [](bool boost) {
        PhysicsHarness h;
        MakeFlatGround(h);
        GameObject* hud = h.Create("Hud");
        auto* provider = hud->AddComponent<MobileInputProvider>();
        auto* button = hud->AddComponent<MobileInputButton>();
        provider->boostButton = button;
        provider->throttleButton = hud->AddComponent<MobileInputButton>();
        VehicleController* vc = MakeCar(h, Vec3(0, 1, -300));
        Seconds(h, 1);
        provider->throttleButton->pressed = true;
        button->pressed = boost;
        Seconds(h, 6);
        EXPECT_EQ(vc->nitrous.boosting, boost);
        return vc->speed();
    };
    const float plain = run(false), boosted = run(true);
    EXPECT_GT(plain, 5) << "the on-screen throttle drives the active car";
    EXPECT_GT(boosted, plain + 3);
}

TEST(MobileInput, SteeringComesFromTheChosenControls) {
    PhysicsHarness h;
    GameObject* hud = h.Create("Hud");
    auto* p = hud->AddComponent<MobileInputProvider>();
    auto* left = hud->AddComponent<MobileInputButton>();
    auto* wheel = hud->AddComponent<MobileSteeringWheel>();
    p->leftButton = left;
    p->steeringWheel = wheel;
    h.Step();
    left->pressed = true;
    wheel->value = 0.4f;
    const struct {
        int type;
        float steer;
    } cases[] = {{3, -1}, {2, 0.4f}, {1, 0}, {0, 0}};
    // The left button and the wheel are both held throughout, so only the chosen type decides: 3
    // reads the button as -1, 2 reads the wheel as 0.4, and 1 and 0 ignore both.
    for (const auto& c : cases) {
        p->SetSteeringInputType(c.type);
        EXPECT_FLOAT_EQ(p->ReadOnScreen().steer, c.steer) << c.type;
        EXPECT_FLOAT_EQ(MobileInputProvider::Read().steer, c.steer) << c.type;
    }
    // The last case left the type at 0, which is Tilt, so Tilt is what must survive the invalid 7.
    p->SetSteeringInputType(7);
    EXPECT_EQ(p->steeringInputType, SteeringInputType::Tilt) << "a bad value changes nothing";
}

// Keys and pads come from whatever source was handed over; the on-screen controls
// join them, the strongest of the two winning each input.
TEST(MobileInput, KeysAndPadsJoinTheOnScreenControls) {
    struct FixedKeys final : KeysAndPads {
        VehicleInputs in;
        VehicleInputs Read() const override { return in; }
    } keys;
    // The brake is set to 2 on purpose, beyond its range, to show that Read limits it to 1.
    keys.in = {.throttle = 0.3f, .brake = 2, .steer = -0.5f, .handbrake = 0, .boost = true};
    PhysicsHarness h;
    GameObject* hud = h.Create("Hud");
    auto* p = hud->AddComponent<MobileInputProvider>();
    p->throttleButton = hud->AddComponent<MobileInputButton>();
    p->rightButton = hud->AddComponent<MobileInputButton>();
    p->handbrakeButton = hud->AddComponent<MobileInputButton>();
    h.Step();

    MobileInputProvider::UseKeysAndPads(&keys);
    VehicleInputs in = MobileInputProvider::Read();
    EXPECT_FLOAT_EQ(in.throttle, 0.3f);
    EXPECT_FLOAT_EQ(in.brake, 1) << "held to its range";
    EXPECT_FLOAT_EQ(in.steer, -0.5f);
    EXPECT_FLOAT_EQ(in.handbrake, 0);
    EXPECT_TRUE(in.boost);

    p->throttleButton->pressed = true;
    p->rightButton->pressed = true;
    p->handbrakeButton->pressed = true;
    in = MobileInputProvider::Read();
    EXPECT_FLOAT_EQ(in.throttle, 1);
    // The stronger input is the one of larger size, whatever its sign: 1 beats -0.5, and they are
    // not summed to 0.5.
    EXPECT_FLOAT_EQ(in.steer, 1) << "the button steers further than the key";
    EXPECT_FLOAT_EQ(in.handbrake, 1);

    // The source is a local object, so it must be unregistered before the test ends. The right
    // button is released next, so steering at 0 proves the key's -0.5 is gone as well, while the
    // throttle button still held keeps 1.
    MobileInputProvider::UseKeysAndPads(nullptr);
    p->rightButton->pressed = false;
    in = MobileInputProvider::Read();
    EXPECT_FLOAT_EQ(in.brake, 0) << "no keys without a source";
    EXPECT_FLOAT_EQ(in.steer, 0);
    EXPECT_FALSE(in.boost);
    EXPECT_FLOAT_EQ(in.throttle, 1);
}

}  // namespace
}  // namespace rb::test
