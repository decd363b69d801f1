// The game's HUD operations on the vehicle package: the trailer toggle with its count
// and log lines, and the overturned jeep's recovery.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/demo_interface.h"
#include "platform/vehicle/test_car.h"
#include "platform/vehicle/trailer_hitch.h"

namespace rb {
namespace {

using test::MakeCar;
using test::MakeFlatGround;
using test::Seconds;

// Reading takes the lines out of the capture, so each call returns only what was logged since the
// last one. The toggle loop below counts on this, as it never clears the log between presses.
std::vector<std::string> InfoLines() {
    std::vector<std::string> out;
    for (const LogLine& l : Log::TakeCaptured())
        if (l.level == LogLevel::Info) out.push_back(l.text);
    return out;
}

GameObject* MakeTrailer(PhysicsHarness& h, const Vec3& at) {
    GameObject* t = h.Create("Trailer");
    t->transform().SetPosition(at);
    // The coupling sits 2 ahead of the trailer's origin on its own z axis, so where a trailer is
    // placed decides whether a hitch can reach it.
    t->AddComponent<Trailer>()->coupling = {0, 0, 2.0f};
    t->AddComponent<BoxCollider>(Vec3(1.8f, 0.8f, 3));
    t->AddComponent<Rigidbody>(300.0f);
    return t;
}

TEST(VehicleKeloTest, TheTrailerToggleHitchesAndUnhitchesCountingAndLogging) {
    PhysicsHarness h;
    MakeFlatGround(h);
    VehicleController* vc = MakeCar(h, Vec3(0, 1, 0));
    vc->trailerHitch.hitchPoint = {0, -0.2f, -2.4f};
    auto* demo = h.Create("DemoUI")->AddComponent<DemoInterfaceController>();
    Seconds(h, 1);
    Log::ClearCaptured();

    // No trailer exists yet, so the press logs its own line but no count line.
    demo->Attach_Trailer();
    EXPECT_EQ(vc->trailerHitch.CLICKS, 0) << "nothing in range";
    EXPECT_EQ(InfoLines(), std::vector<std::string>{"ATTACH TRAILER"});

    // With the origin at z -5 the coupling is at -3, about 0.6 behind the hitch at -2.4 while the
    // jeep stands at z 0.
    MakeTrailer(h, {0, 0.9f, -5.0f});
    Seconds(h, 1);
    Log::ClearCaptured();
    const struct {
        int clicks;
        bool attached;
        const char* line;
    } toggles[] = {{1, true, "number of counts1"},
                   {0, false, "number of counts0"},
                   {1, true, "number of counts1"}};
    // The third press shows that unhitching leaves the trailer free to be hitched again. The count
    // line must come before the button's own line.
    for (const auto& t : toggles) {
        demo->Attach_Trailer();
        EXPECT_EQ(vc->trailerHitch.CLICKS, t.clicks);
        EXPECT_EQ(vc->trailerHitch.attachedTrailer() != nullptr, t.attached) << t.clicks;
        EXPECT_EQ(InfoLines(), (std::vector<std::string>{t.line, "ATTACH TRAILER"}));
    }

    // Still hitched from the third press. Calling kelo directly skips the button's log line, so
    // the log must stay empty.
    vc->trailerHitch.CLICKS = 2;
    vc->trailerHitch.kelo();
    EXPECT_EQ(vc->trailerHitch.CLICKS, 2);
    EXPECT_NE(vc->trailerHitch.attachedTrailer(), nullptr) << "any other count changes nothing";
    EXPECT_TRUE(InfoLines().empty());
}

TEST(VehicleKeloTest, RespawnPlayerTurnsAnOverturnedJeepBackOntoItsWheels) {
    PhysicsHarness h;
    MakeFlatGround(h);
    VehicleController* vc = MakeCar(h, Vec3(0, 1.2f, 0));
    auto* demo = h.Create("DemoUI")->AddComponent<DemoInterfaceController>();
    vc->transform().SetRotation(Euler(0, 0, 180));
    // Time to come to rest on the roof; the check after it makes sure there is something to
    // recover from.
    Seconds(h, 2);
    ASSERT_LT(glm::dot(vc->transform().up(), axis::Up), 0);
    demo->Respawn_Player();
    EXPECT_TRUE(vc->flipOver.flipping());
    Seconds(h, vc->flipOver.flipDuration + 2);
    // A dot product above 0.95 means within about 18 degrees of upright.
    EXPECT_GT(glm::dot(vc->transform().up(), axis::Up), 0.95f);
}

}  // namespace
}  // namespace rb
