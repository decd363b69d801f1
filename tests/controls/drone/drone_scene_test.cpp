// The drone in the gameplay scene, as a player flies it: launch beside the jeep, look
// through its mount, climb with space, send it after the jeep, land it again.

#include <gtest/gtest.h>

#include "content/gameplay/drone/drone_launcher.h"
#include "platform/core/scene.h"
#include "platform/input/input_system.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class DroneSceneTest : public test::GameFixture {};

TEST_F(DroneSceneTest, TheHudLaunchesFliesFollowsAndLandsTheDrone) {
    StartGame();
    Prefs::SetInt("MODE", 0);
    session->engine().LoadScene("Gameplay");
    Do("frames 2");
    ASSERT_EQ(Cmd("scene"), "Gameplay");
    Scene& scene = *session->engine().activeScene();
    DroneLauncher* launcher = scene.Find("DroneLauncher")->GetComponent<DroneLauncher>();
    DroneController* drone = launcher->drone.get();
    ASSERT_NE(drone, nullptr);
    EXPECT_FALSE(launcher->flying());

    Do("click DroneBtn");
    ASSERT_TRUE(launcher->flying());
    EXPECT_EQ(CameraController::instance->cameraMode, CameraController::CameraMode::DroneLook);
    const float launchY = drone->transform().position().y;
    session->input().InjectKey(Key::Space, true);
    Do("advance 1");
    session->input().InjectKey(Key::Space, false);
    EXPECT_GT(drone->transform().position().y, launchY + 1) << "space climbs";
    EXPECT_NEAR(glm::length(CameraController::instance->transform().position() -
                            drone->cameraPos->transform().position()),
                0.0f, 0.05f)
        << "the view is the drone's mount";

    Do("click DroneFollowBtn");
    EXPECT_TRUE(drone->isFollowing());
    EXPECT_EQ(drone->followedObject.get(), &VehicleManager::ActiveVehicle()->gameObject());

    Do("click DroneBtn");
    EXPECT_FALSE(launcher->flying());
    EXPECT_FALSE(drone->isFollowing());
    EXPECT_NE(CameraController::instance->cameraMode, CameraController::CameraMode::DroneLook);
}

}  // namespace
}  // namespace rb
