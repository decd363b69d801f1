// The trailer and the recovery button in the gameplay scene: hitch the forest's trailer
// from the HUD and tow it, then overturn the jeep and recover it.

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/trailer_hitch.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class VehicleHudSceneTest : public test::GameFixture {};

TEST_F(VehicleHudSceneTest, TheTrailerButtonHitchesTheForestTrailerAndRecoverRightsTheJeep) {
    StartGame();
    Prefs::SetInt("MODE", 0);
    session->engine().LoadScene("Gameplay");
    Do("frames 2");
    ASSERT_EQ(Cmd("scene"), "Gameplay");
    Do("advance 2");
    VehicleController* jeep = VehicleManager::ActiveVehicle();
    ASSERT_NE(jeep, nullptr);
    GameObject* trailerObject = session->engine().activeScene()->Find("Env[0]/Trailer");
    ASSERT_NE(trailerObject, nullptr);
    Trailer* trailer = trailerObject->GetComponent<Trailer>();

    // As if the player had reversed onto it: its coupling at the jeep's hitch.
    const Transform& car = jeep->transform();
    const Vec3 hitch = car.TransformPoint(jeep->trailerHitch.hitchPoint);
    trailer->body()->SetRotation(car.rotation());
    trailer->body()->SetPosition(hitch - car.rotation() * trailer->coupling);
    Do("frames 2");
    Log::ClearCaptured();
    Do("click Attach_Trailer");
    EXPECT_EQ(jeep->trailerHitch.attachedTrailer(), trailer);
    EXPECT_TRUE(Log::Contains("number of counts1"));
    EXPECT_TRUE(Log::Contains("ATTACH TRAILER"));

    const Vec3 start = trailerObject->transform().position();
    Do("drive 1 0");
    Do("advance 3");
    Do("drive 0 0 1");
    Do("advance 2");
    EXPECT_GT(glm::length(trailerObject->transform().position() - start), 5.0f) << "towed";

    Do("click Attach_Trailer");
    EXPECT_EQ(jeep->trailerHitch.attachedTrailer(), nullptr);
    EXPECT_EQ(jeep->trailerHitch.CLICKS, 0);

    Do("drive 0 0");
    jeep->body()->SetRotation(car.rotation() * Euler(0, 0, 180));
    Do("advance 2");
    ASSERT_LT(glm::dot(car.up(), axis::Up), 0.3f) << "on its roof";
    Do("click Respawn_Player");
    Do("advance 4");
    EXPECT_GT(glm::dot(car.up(), axis::Up), 0.9f);
}

}  // namespace
}  // namespace rb
