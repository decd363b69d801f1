// The driver on foot in the gameplay scene: out of the parked jeep with the walk
// button, walking and jumping with the keys while the jeep stands, the close camera on
// the figure, back in only when near the jeep; not while the drone is up.

#include <gtest/gtest.h>

#include <cmath>

#include "content/gameplay/drone/camera_rig_switch.h"
#include "content/gameplay/drone/drone_launcher.h"
#include "content/gameplay/world_props/on_foot.h"
#include "platform/core/scene.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class OnFootSceneTest : public test::GameFixture {
  protected:
    OnFoot* onFoot = nullptr;
    GameObject* figure = nullptr;
    VehicleController* jeep = nullptr;

    void SetUp() override {
        StartGame();
        Prefs::SetInt("MODE", 0);
        session->engine().LoadScene("Gameplay");
        Do("frames 2");
        Do("click ToolsBtn");  // the tool strip is folded when a drive starts
        ASSERT_EQ(Cmd("scene"), "Gameplay");
        Do("advance 2");
        onFoot = session->engine().activeScene()->Find("OnFoot")->GetComponent<OnFoot>();
        figure = &onFoot->walker->gameObject();
        jeep = VehicleManager::ActiveVehicle();
        ASSERT_NE(jeep, nullptr);
    }
    Vec3 FigureAt() const { return figure->transform().position(); }
    void Hold(Key key, float seconds) {
        session->input().InjectKey(key, true);
        Do("advance " + std::to_string(seconds));
        session->input().InjectKey(key, false);
    }
};

TEST_F(OnFootSceneTest, OutOfTheJeepTheFigureWalksAndJumpsInViewAndGetsBackInOnlyNearIt) {
    EXPECT_FALSE(figure->activeSelf()) << "hidden while driving";
    const Vec3 parkedAt = jeep->transform().position();

    Do("click WalkBtn");
    ASSERT_TRUE(onFoot->walking());
    EXPECT_TRUE(figure->activeInHierarchy());
    EXPECT_NEAR(glm::length(FigureAt() - parkedAt), onFoot->exitSide, 1.0f) << "beside the jeep";
    Do("advance 1");
    EXPECT_TRUE(onFoot->walker->grounded()) << "standing on the ground";
    const float groundY = FigureAt().y;

    const Vec3 start = FigureAt();
    Hold(Key::W, 2);
    const Vec3 walked = FigureAt() - start;
    EXPECT_GT(std::hypot(walked.x, walked.z), 3.5f) << "W walks the figure";
    EXPECT_LT(glm::length(jeep->transform().position() - parkedAt), 0.3f) << "and not the jeep";

    // Space: a jump, not the handbrake.
    session->input().InjectKey(Key::Space, true);
    float top = FigureAt().y;
    for (int i = 0; i < 30; ++i) {
        Do("frames 1");
        top = std::max(top, FigureAt().y);
    }
    session->input().InjectKey(Key::Space, false);
    EXPECT_GT(top - groundY, 0.3f) << "jumped off the ground";

    // The close camera follows the figure and sees it.
    Do("advance 2");
    Camera* cam = Camera::main();
    const float toCam = glm::length(cam->transform().position() - FigureAt());
    EXPECT_LT(toCam, 7.0f);
    const Vec3 seen = cam->WorldToViewportPoint(FigureAt() + Vec3(0, 1, 0));
    EXPECT_GT(seen.z, 0.0f);
    EXPECT_NEAR(seen.x, 0.5f, 0.2f);
    EXPECT_NEAR(seen.y, 0.5f, 0.3f);

    // Too far from the jeep: still walking, and told why.
    Log::ClearCaptured();
    Do("click WalkBtn");
    EXPECT_TRUE(onFoot->walking());
    EXPECT_TRUE(Log::Contains("walk back to the jeep"));

    // Walked back beside it: in again, the jeep drives, the rig has the camera back.
    onFoot->walker->Rigidbody->SetPosition(parkedAt + Vec3(2, 0.2f, 0));
    Do("frames 2");
    session->input().InjectKey(Key::E, true);
    Do("frames 1");
    session->input().InjectKey(Key::E, false);
    Do("frames 1");
    EXPECT_FALSE(onFoot->walking()) << "E gets in too";
    EXPECT_FALSE(figure->activeSelf());
    EXPECT_TRUE(onFoot->rigs->gameplayCamera->enabled());
    EXPECT_FALSE(onFoot->walkCamera->enabled());
    Hold(Key::W, 2);
    EXPECT_GT(glm::length(jeep->transform().position() - parkedAt), 2.0f);
}

TEST_F(OnFootSceneTest, TheDroneAndTheWalkDoNotShareTheStick) {
    Do("click DroneBtn");
    auto* launcher =
        session->engine().activeScene()->Find("DroneLauncher")->GetComponent<DroneLauncher>();
    ASSERT_TRUE(launcher->flying());
    Do("click WalkBtn");
    EXPECT_FALSE(onFoot->walking()) << "land the drone first";
    Do("click DroneBtn");
    ASSERT_FALSE(launcher->flying());

    Do("click WalkBtn");
    ASSERT_TRUE(onFoot->walking());
    Do("click DroneBtn");
    EXPECT_FALSE(launcher->flying()) << "get back in first";
}

TEST_F(OnFootSceneTest, NoSteppingOutOfAMovingJeep) {
    Hold(Key::W, 3);
    ASSERT_GT(std::abs(jeep->speed()), onFoot->exitSpeedLimit);
    Do("click WalkBtn");
    EXPECT_FALSE(onFoot->walking());
    EXPECT_FALSE(figure->activeSelf());
}

}  // namespace
}  // namespace rb
