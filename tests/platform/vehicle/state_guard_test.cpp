// A NaN or an infinity that reaches the car's state, from game code or from a step that
// blew up, is caught in the physics step: logged once, and the car put back at its
// last sound pose, at rest, still drivable.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "test_car.h"

namespace rb::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::vector<std::string> ErrorLines() {
    std::vector<std::string> errors;
    for (const LogLine& l : Log::TakeCaptured())
        if (l.level == LogLevel::Error) errors.push_back(l.text);
    return errors;
}

TEST(VehicleStateGuard, NonFiniteStateIsCaughtLoggedAndTheCarPutBack) {
    struct Case {
        const char* what;
        std::function<void(VehicleController&)> poison;
    };
    const Case kCases[] = {
        {"velocity", [](VehicleController& vc) { vc.body()->SetVelocity(Vec3(kNaN, 0, 0)); }},
        {"spin", [](VehicleController& vc) { vc.body()->SetAngularVelocity(Vec3(0, kInf, 0)); }},
        // Bullet takes a body with an infinite box out of the simulation for good.
        {"position", [](VehicleController& vc) { vc.body()->SetPosition(Vec3(0, kInf, 0)); }},
        {"rotation",
         [](VehicleController& vc) { vc.transform().SetRotation(Quat(kNaN, 0, 0, 1)); }},
        {"revs", [](VehicleController& vc) { vc.powertrain.engine.rpm = kNaN; }},
        {"fuel", [](VehicleController& vc) { vc.fuelModule.fuelAmount = kNaN; }},
        {"steering", [](VehicleController& vc) { vc.steering.angle = kInf; }},
        // Made inside Bullet's step, from a force that is not finite.
        {"force", [](VehicleController& vc) { vc.body()->AddForce(Vec3(0, kNaN, 0)); }},
    };
    Log::SetStderr(false);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        PhysicsHarness h;
        MakeFlatGround(h);
        VehicleController* vc = MakeCar(h, Vec3(0, 1, 0));
        Drive(*vc, 0.4f);
        Seconds(h, 1);
        ASSERT_GT(vc->speed(), 1.0f);
        const Vec3 before = vc->transform().position();
        const float fuel = vc->fuelModule.fuelAmount;
        Log::ClearCaptured();

        c.poison(*vc);
        h.Step();
        const Vec3 after = vc->transform().position();
        ASSERT_TRUE(Finite(after));
        EXPECT_LT(glm::length(after - before), 0.5f) << "back where it last was sound";
        EXPECT_GT(glm::dot(vc->transform().up(), axis::Up), 0.95f);
        EXPECT_LT(std::fabs(vc->speed()), 0.5f) << "at rest";
        EXPECT_NEAR(vc->fuelModule.fuelAmount, fuel, 0.01f);
        EXPECT_TRUE(std::isfinite(vc->powertrain.engine.rpm));
        EXPECT_EQ(vc->stateRestores(), 1);
        const std::vector<std::string> errors = ErrorLines();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("not a finite number"), std::string::npos) << errors[0];

        // Still simulated and drivable.
        Drive(*vc, 1);
        Seconds(h, 2);
        EXPECT_GT(vc->speed(), 3.0f);
        EXPECT_TRUE(Finite(vc->transform().position()));
        EXPECT_EQ(vc->stateRestores(), 1);
    }
    Log::SetStderr(true);
}

TEST(VehicleStateGuard, PlacingAtAPoseThatIsNotFiniteIsRefused) {
    Log::SetStderr(false);
    PhysicsHarness h;
    MakeFlatGround(h);
    VehicleController* vc = MakeCar(h, Vec3(3, 1, 4));
    Seconds(h, 1);
    const Vec3 before = vc->transform().position();
    Log::ClearCaptured();
    vc->PlaceAt(Vec3(kNaN, 2, 0), Identity());
    vc->PlaceAt(Vec3(0, 2, 0), Quat(kInf, 0, 0, 0));
    EXPECT_EQ(ErrorLines().size(), 2u);
    EXPECT_EQ(vc->transform().position(), before);
    h.Step();
    EXPECT_EQ(vc->stateRestores(), 0);
    Log::SetStderr(true);
}

}  // namespace
}  // namespace rb::test
