// The trailer and the recovery button in the gameplay scene: in every environment the
// trailer waits behind the jeep, which reverses onto it, hitches it from the HUD and
// tows it; the forest's hitched, towed and unhitched, then the jeep overturned and
// recovered.

#include <gtest/gtest.h>

#include <cmath>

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

TEST_F(VehicleHudSceneTest, InEachEnvironmentTheJeepReversesOntoItsTrailerHitchesAndTowsIt) {
    const char* const trailers[] = {"Env[0]/Trailer", "Env[1]/Trailer", "Env[2]/Trailer",
                                    "Env[3]/Trailer"};
    for (int env = 0; env < 4; ++env) {
        SCOPED_TRACE(env);
        StartGame();
        Prefs::SetInt("MODE", env);
        session->engine().LoadScene("Gameplay");
        Do("frames 2");
        Do("click ToolsBtn");  // the tool strip is folded when a drive starts
        Do("advance 2");
        VehicleController* jeep = VehicleManager::ActiveVehicle();
        ASSERT_NE(jeep, nullptr);
        GameObject* trailerObject = session->engine().activeScene()->Find(trailers[env]);
        ASSERT_NE(trailerObject, nullptr);
        Trailer* trailer = trailerObject->GetComponent<Trailer>();
        const Transform& car = jeep->transform();
        const Vec3 behind = car.InverseTransformPoint(trailerObject->transform().position());
        EXPECT_NEAR(behind.x, 0.0f, 0.5f) << "right behind the jeep wherever it started";
        EXPECT_LT(behind.z, -6.0f);

        // Back up until the hitch is within reach, as a player would.
        Do("drive 0 0 1");
        const Vec3 start = car.position();
        for (int i = 0; i < 600 && glm::length(car.position() - start) < 3.8f; ++i) Do("frames 1");
        Do("drive 0 0 0");
        Do("advance 1");
        Log::ClearCaptured();
        Do("click Attach_Trailer");
        ASSERT_EQ(jeep->trailerHitch.attachedTrailer(), trailer) << "reversed into reach";
        EXPECT_TRUE(Log::Contains("number of counts1"));

        // Towed: it comes along and stays behind the jeep on the way.
        const Vec3 from = trailerObject->transform().position();
        const Vec3 jeepFrom = car.position();
        Do("drive 1 0");
        for (int second = 0; second < 5; ++second) {
            Do("advance 1");
            const Vec3 local = car.InverseTransformPoint(trailerObject->transform().position());
            EXPECT_LT(local.z, -2.5f) << second;
            EXPECT_LT(std::abs(local.x), 2.0f) << second;
        }
        // Slow with 300 kg behind, slower in sand, but the trailer keeps with the jeep.
        const float driven = glm::length(car.position() - jeepFrom);
        EXPECT_GT(driven, 3.0f);
        EXPECT_NEAR(glm::length(trailerObject->transform().position() - from), driven, 1.0f)
            << "towed";
        Do("drive 0 0");
    }
}

TEST_F(VehicleHudSceneTest, TheTrailerButtonHitchesTheForestTrailerAndRecoverRightsTheJeep) {
    StartGame();
    Prefs::SetInt("MODE", 0);
    session->engine().LoadScene("Gameplay");
    Do("frames 2");
    Do("click ToolsBtn");  // the tool strip is folded when a drive starts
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
    EXPECT_NE(Cmd("roll sideways").find("DEGREES must be a number"), std::string::npos);
    Do("roll 180");
    Do("advance 2");
    ASSERT_LT(glm::dot(car.up(), axis::Up), 0.3f) << "on its roof";
    Do("click Respawn_Player");
    Do("advance 4");
    EXPECT_GT(glm::dot(car.up(), axis::Up), 0.9f);
}

}  // namespace
}  // namespace rb
