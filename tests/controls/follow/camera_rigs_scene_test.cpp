// The rig button of the gameplay scene: chase, touch orbit, and back to the gameplay
// camera, each aimed at the jeep.

#include <gtest/gtest.h>

#include "content/gameplay/drone/camera_rig_switch.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class CameraRigsSceneTest : public test::GameFixture {};

TEST_F(CameraRigsSceneTest, TheRigButtonStepsThroughChaseOrbitAndTheGameplayCamera) {
    StartGame();
    Prefs::SetInt("MODE", 0);
    session->engine().LoadScene("Gameplay");
    Do("frames 2");
    ASSERT_EQ(Cmd("scene"), "Gameplay");
    auto* rigs =
        session->engine().activeScene()->Find("CameraRigSwitch")->GetComponent<CameraRigSwitch>();
    GameObject& jeep = VehicleManager::ActiveVehicle()->gameObject();

    Do("click CameraRigBtn");
    EXPECT_TRUE(rigs->chaseCamera->enabled());
    EXPECT_FALSE(rigs->gameplayCamera->enabled());
    EXPECT_EQ(rigs->chaseCamera->followTarget.get(), &jeep);
    Do("advance 4");
    const Vec3 offset = rigs->chaseCamera->transform().position() - jeep.transform().position();
    EXPECT_NEAR(glm::length(offset), std::hypot(10.0f, 5.0f), 1.0f) << "trailing the jeep";

    Do("click CameraRigBtn");
    EXPECT_FALSE(rigs->chaseCamera->enabled());
    EXPECT_TRUE(rigs->orbitCamera->enabled());
    EXPECT_EQ(rigs->orbitCamera->target.get(), &jeep);
    Do("advance 1");
    const Vec3 orbitOffset =
        rigs->orbitCamera->transform().position() - jeep.transform().position();
    EXPECT_NEAR(glm::length(orbitOffset), std::hypot(7.0f, 1.5f), 0.5f)
        << "orbiting the parked jeep";

    Do("click CameraRigBtn");
    EXPECT_TRUE(rigs->gameplayCamera->enabled());
    EXPECT_FALSE(rigs->orbitCamera->enabled());
}

}  // namespace
}  // namespace rb
