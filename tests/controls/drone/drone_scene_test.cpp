// The drone in the gameplay scene, as a player flies it: launch beside the jeep, look
// through its mount, climb with space, send it after the jeep, land it again.

#include <gtest/gtest.h>

#include <cmath>

#include "content/gameplay/drone/drone_launcher.h"
#include "platform/core/scene.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

// Plays the real gameplay scene through HUD clicks and injected keys, and judges the result by
// where the jeep and drone end up and what the main camera shows. StartInForest loads the scene,
// lets the jeep settle and fetches the launcher, drone and jeep, so it has to run before the
// members are used. From then on the drone buttons decide whether the stick moves the drone or the
// jeep and which view is on. Positions are compared over seconds of simulated time, hence the wide
// limits.
class DroneSceneTest : public test::GameFixture {
  protected:
    DroneLauncher* launcher = nullptr;
    DroneController* drone = nullptr;
    VehicleController* jeep = nullptr;

    void StartInForest() {
        StartGame();
        // Written before the scene is loaded, so the value is already in place when the scene
        // starts.
        Prefs::SetInt("MODE", 0);
        session->engine().LoadScene("Gameplay");
        Do("frames 2");
        Do("click ToolsBtn");  // the tool strip is folded when a drive starts
        ASSERT_EQ(Cmd("scene"), "Gameplay");
        Do("advance 2");  // the jeep settles on its wheels
        // Looked up after the load, since these objects belong to the new scene.
        launcher =
            session->engine().activeScene()->Find("DroneLauncher")->GetComponent<DroneLauncher>();
        drone = launcher->drone.get();
        jeep = VehicleManager::ActiveVehicle();
        ASSERT_NE(drone, nullptr);
        ASSERT_NE(jeep, nullptr);
    }
    Vec3 JeepAt() const { return jeep->transform().position(); }
    // Where the jeep is in the picture the player sees: x, y 0..1 on screen, z ahead.
    Vec3 JeepOnScreen() const { return Camera::main()->WorldToViewportPoint(JeepAt()); }
    // The compass angle of the drone seen from the jeep, ignoring height: 0 along +Z and 90 along
    // +X. It lies between -180 and 180, so two bearings must be compared with DeltaAngle.
    float BearingFromJeep() const {
        const Vec3 d = drone->transform().position() - JeepAt();
        return std::atan2(d.x, d.z) * kRad2Deg;
    }
};

// The depth check is needed as well, because a point behind the camera can still project to x and
// y between 0 and 1.
void ExpectInView(const Vec3& p, const char* when) {
    EXPECT_GT(p.z, 0.0f) << when;
    EXPECT_GT(p.x, 0.0f) << when;
    EXPECT_LT(p.x, 1.0f) << when;
    EXPECT_GT(p.y, 0.0f) << when;
    EXPECT_LT(p.y, 1.0f) << when;
}

TEST_F(DroneSceneTest, FlownByHandTheDroneCirclesTheParkedJeepWithTheJeepInView) {
    StartInForest();
    Do("click DroneBtn");
    ASSERT_TRUE(launcher->flying());
    Do("frames 2");
    ExpectInView(JeepOnScreen(), "at launch");

    // Position and bearing are taken after launch and before a key goes down, so the later
    // differences come from the flight.
    const Vec3 parkedAt = JeepAt();
    const float bearing = BearingFromJeep();
    // Throttle and steer keys, and space (the handbrake, here the climb), all held.
    session->input().InjectKey(Key::D, true);
    session->input().InjectKey(Key::W, true);
    // Steering is held for three seconds in total, the first half with throttle and the second
    // half with climb.
    Do("advance 1.5");
    session->input().InjectKey(Key::W, false);
    session->input().InjectKey(Key::Space, true);
    Do("advance 1.5");
    session->input().InjectKey(Key::D, false);
    session->input().InjectKey(Key::Space, false);
    // A second without keys lets the drone slow down before its place and the picture are checked.
    Do("advance 1");

    // DeltaAngle takes the short way round: from 170 to -170 is 20 degrees, not 340.
    EXPECT_GT(std::abs(DeltaAngle(bearing, BearingFromJeep())), 45.0f) << "went round the jeep";
    ExpectInView(JeepOnScreen(), "after circling");
    EXPECT_LT(glm::length(JeepAt() - parkedAt), 0.5f) << "the keys flew the drone, not the jeep";
    EXPECT_FLOAT_EQ(jeep->lastInputs().throttle, 0.0f);
    // While the drone is flown by hand, the jeep gets no throttle and a full handbrake, even
    // though the throttle key and space were pressed.
    EXPECT_FLOAT_EQ(jeep->lastInputs().handbrake, 1.0f);

    // Landing gives the stick back. The same throttle key that left the jeep in place before must
    // now move it.
    Do("click DroneBtn");
    session->input().InjectKey(Key::W, true);
    Do("advance 1.5");
    session->input().InjectKey(Key::W, false);
    EXPECT_GT(glm::length(JeepAt() - parkedAt), 2.0f) << "landed, the stick drives again";
}

TEST_F(DroneSceneTest, TheViewButtonWatchesTheDroneFromBehindWithItsRotorsTurningAndBack) {
    StartInForest();
    // Pressed before launch on purpose: with no drone in the air, the button must not switch to
    // the view that watches it.
    Do("click DroneViewBtn");
    EXPECT_NE(CameraController::instance->cameraMode, CameraController::CameraMode::DroneFollow)
        << "nothing to watch before launch";
    Do("click DroneBtn");
    Do("click DroneViewBtn");
    EXPECT_EQ(CameraController::instance->cameraMode, CameraController::CameraMode::DroneFollow);
    // Kept from before the flight, to be compared with the rotor's rotation a second later.
    const Quat rotor = drone->rotors[0]->transform().localRotation();
    // The sideways key makes the body lean, and it also tests whether the camera keeps a moving
    // drone in the middle.
    session->input().InjectKey(Key::D, true);
    Do("advance 1");
    session->input().InjectKey(Key::D, false);
    const Vec3 seen = Camera::main()->WorldToViewportPoint(drone->transform().position());
    EXPECT_GT(seen.z, 0.0f);
    // In viewport coordinates 0.5 is the centre, so the drone may be off by a twentieth of the
    // picture in each direction.
    EXPECT_NEAR(seen.x, 0.5f, 0.05f) << "the drone in the middle of the picture";
    EXPECT_NEAR(seen.y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(Camera::main()->transform().position() - drone->transform().position()),
              4.0f);
    // The absolute value is taken because a quaternion and its negative are the same rotation.
    // Below 0.999 the rotor has turned by more than about 5 degrees.
    EXPECT_LT(std::abs(glm::dot(drone->rotors[0]->transform().localRotation(), rotor)), 0.999f)
        << "the rotors turn";
    // The lean is read without a frame after the key was released, so the body has had no time to
    // level out.
    EXPECT_GT(std::abs(drone->anchor->transform().localEulerAngles().z), 1.0f)
        << "the body leans into the sideways push";

    Do("click DroneViewBtn");
    EXPECT_EQ(CameraController::instance->cameraMode, CameraController::CameraMode::DroneLook);
    // This press returns to the view from behind, so that landing is tested from there.
    Do("click DroneViewBtn");
    Do("click DroneBtn");
    // Neither drone view may remain after landing, so both are ruled out here and in the next
    // check.
    EXPECT_NE(CameraController::instance->cameraMode, CameraController::CameraMode::DroneFollow)
        << "landing gives the view from before back";
    EXPECT_NE(CameraController::instance->cameraMode, CameraController::CameraMode::DroneLook);
}

TEST_F(DroneSceneTest, SentToFollowTheDroneChasesTheJeepTheStickDrives) {
    StartInForest();
    Do("click DroneBtn");
    Do("click DroneFollowBtn");
    ASSERT_TRUE(drone->isFollowing());
    // While following, the stick belongs to the jeep and the drone is steered by the follow pull
    // alone.
    EXPECT_FALSE(drone->playerFlies);

    const Vec3 start = JeepAt();
    session->input().InjectKey(Key::W, true);
    Do("advance 6");
    session->input().InjectKey(Key::W, false);
    EXPECT_GT(glm::length(JeepAt() - start), 15.0f) << "the stick drives the jeep";
    // Pulled harder the further it falls behind, it closes in once the jeep stops.
    session->input().InjectKey(Key::S, true);
    // Two seconds of the reverse key take the jeep's speed off, and the six seconds after that
    // give the drone time to catch up.
    Do("advance 2");
    session->input().InjectKey(Key::S, false);
    Do("advance 6");
    const Vec3 gap = drone->transform().position() - JeepAt();
    // Five beyond the follow distance the pull is 5 / 20, a quarter of its full strength, so the
    // drone may still be closing in.
    EXPECT_LT(std::hypot(gap.x, gap.z), drone->followDistance + 5) << "the drone kept up";
    // The climb is at full strength from a height error of 5, so a drone that keeps up stays about
    // within that, with half a unit to spare.
    EXPECT_NEAR(gap.y, drone->followHeight, 5.5f) << "within the climb band of its height";
    ExpectInView(JeepOnScreen(), "chasing");

    // Back to hovering: the stick is the drone's again and the jeep is parked.
    Do("click DroneFollowBtn");
    // Two frames let the change of control reach the jeep's last inputs before they are read.
    Do("frames 2");
    EXPECT_FALSE(drone->isFollowing());
    EXPECT_TRUE(drone->playerFlies);
    EXPECT_FLOAT_EQ(jeep->lastInputs().handbrake, 1.0f);
}

TEST_F(DroneSceneTest, TheHudLaunchesFliesFollowsAndLandsTheDrone) {
    StartGame();
    Prefs::SetInt("MODE", 0);
    session->engine().LoadScene("Gameplay");
    Do("frames 2");
    Do("click ToolsBtn");  // the tool strip is folded when a drive starts
    ASSERT_EQ(Cmd("scene"), "Gameplay");
    Scene& scene = *session->engine().activeScene();
    // These locals hide the fixture's members of the same name, because this test starts the game
    // itself without StartInForest.
    DroneLauncher* launcher = scene.Find("DroneLauncher")->GetComponent<DroneLauncher>();
    DroneController* drone = launcher->drone.get();
    ASSERT_NE(drone, nullptr);
    EXPECT_FALSE(launcher->flying());

    Do("click DroneBtn");
    ASSERT_TRUE(launcher->flying());
    EXPECT_EQ(CameraController::instance->cameraMode, CameraController::CameraMode::DroneLook);
    // Taken right after launch, so the climb is measured from where the drone starts and not from
    // the ground.
    const float launchY = drone->transform().position().y;
    session->input().InjectKey(Key::Space, true);
    Do("advance 1");
    session->input().InjectKey(Key::Space, false);
    EXPECT_GT(drone->transform().position().y, launchY + 1) << "space climbs";
    // Checked after the climb, so the camera must have moved along with the mount and not just
    // been placed there at launch.
    EXPECT_NEAR(glm::length(CameraController::instance->transform().position() -
                            drone->cameraPos->transform().position()),
                0.0f, 0.05f)
        << "the view is the drone's mount";

    Do("click DroneFollowBtn");
    EXPECT_TRUE(drone->isFollowing());
    // The drone must follow the very object of the active vehicle, not merely have some target.
    EXPECT_EQ(drone->followedObject.get(), &VehicleManager::ActiveVehicle()->gameObject());

    // Landing straight out of following has to end the chase too, without a separate press of the
    // follow button.
    Do("click DroneBtn");
    EXPECT_FALSE(launcher->flying());
    EXPECT_FALSE(drone->isFollowing());
    EXPECT_NE(CameraController::instance->cameraMode, CameraController::CameraMode::DroneLook);
}

}  // namespace
}  // namespace rb
