// The rig button of the gameplay scene: chase, touch orbit, and back to the gameplay
// camera, each aimed at the jeep; the choice is stored and the next drive starts with it.

#include <gtest/gtest.h>

#include "content/gameplay/drone/camera_rig_switch.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class CameraRigsSceneTest : public test::GameFixture {
  protected:
    CameraRigSwitch* LoadGameplay() {
        Prefs::SetInt("MODE", 0);
        session->engine().LoadScene("Gameplay");
        Do("frames 2");
        Do("click ToolsBtn");  // the tool strip is folded when a drive starts
        EXPECT_EQ(Cmd("scene"), "Gameplay");
        return session->engine()
            .activeScene()
            ->Find("CameraRigSwitch")
            ->GetComponent<CameraRigSwitch>();
    }
    // Which rig has the main camera: 0 gameplay, 1 chase, 2 touch orbit, -1 not one alone.
    static int ActiveRig(const CameraRigSwitch& rigs) {
        const bool on[] = {rigs.gameplayCamera->enabled(), rigs.chaseCamera->enabled(),
                           rigs.orbitCamera->enabled()};
        int found = -1;
        for (int i = 0; i < 3; ++i) {
            if (!on[i]) continue;
            if (found >= 0) return -1;
            found = i;
        }
        return found;
    }
};

TEST_F(CameraRigsSceneTest,
       TheStoredRigIsTheOneOnWhenTheDriveStartsAndTheButtonsChoiceOutlivesARelaunch) {
    StartGame();
    for (int stored : {1, 2, 0}) {
        Prefs::SetInt(CameraRigSwitch::kPrefKey, stored);
        CameraRigSwitch* rigs = LoadGameplay();
        EXPECT_EQ(ActiveRig(*rigs), stored) << stored;
        EXPECT_EQ(rigs->rig(), stored);
    }

    // The button writes its choice; a new launch of the game reads it back.
    CameraRigSwitch* rigs = LoadGameplay();
    Do("click CameraRigBtn");
    EXPECT_EQ(Cmd("pref int CameraRig"), "1");
    StartGame();
    EXPECT_EQ(Cmd("pref int CameraRig"), "1");
    rigs = LoadGameplay();
    EXPECT_EQ(ActiveRig(*rigs), 1);
    EXPECT_EQ(rigs->chaseCamera->followTarget.get(),
              &VehicleManager::ActiveVehicle()->gameObject());
}

TEST_F(CameraRigsSceneTest, AStoredRigThatDoesNotExistIsLoggedKeptAndTheGameplayCameraIsUsed) {
    StartGame();
    for (int stored : {3, -1}) {
        Prefs::SetInt(CameraRigSwitch::kPrefKey, stored);
        Log::ClearCaptured();
        CameraRigSwitch* rigs = LoadGameplay();
        EXPECT_EQ(ActiveRig(*rigs), 0) << stored;
        EXPECT_TRUE(Log::Contains("no camera rig " + std::to_string(stored))) << stored;
        EXPECT_EQ(Prefs::GetInt(CameraRigSwitch::kPrefKey), stored) << "left as it was";
    }
}

TEST_F(CameraRigsSceneTest, TheRigButtonStepsThroughChaseOrbitAndTheGameplayCamera) {
    StartGame();
    Prefs::SetInt("MODE", 0);
    session->engine().LoadScene("Gameplay");
    Do("frames 2");
    Do("click ToolsBtn");  // the tool strip is folded when a drive starts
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
