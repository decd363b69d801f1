// The camera drone: force and engine note at rest and at full stick, the follow pull
// and climb band, the height keys, the inactive drone, and the pan-camera lookup.

#include "controls/drone/drone_controller.h"

#include <gtest/gtest.h>

#include "controls/drone/ui_pan_camera.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input_system.h"
#include "platform/input/virtual_input.h"
#include "platform/physics/physics_harness.h"

namespace rb {
namespace {

// Flies a single drone, with a collider on itself and another on its child, by feeding it stick
// axes, keys and follow targets. Each test sets its input, runs frames and reads the inputs the
// drone worked out, the force it made from them and the engine sound. In the inputs, x is
// sideways, y is forward and z is climb. Short frames check values that follow at once, Settle
// waits for the smoothed ones, and physics steps are run where the body itself has to move.
class DroneControllerTest : public ::testing::Test {
  protected:
    PhysicsHarness h;
    InputSystem input{h.engine()};
    GameObject* droneObject = nullptr;
    DroneController* drone = nullptr;
    AudioSource* sound = nullptr;
    BoxCollider* childCollider = nullptr;
    // Starts at -1, a value no volume has, so the 0 expected later must have been read from the
    // sound.
    float volumeAtCreate = -1;

    void SetUp() override {
        droneObject = h.Create("Drone");
        droneObject->AddComponent<BoxCollider>();
        droneObject->AddComponent<Rigidbody>(1.0f)->SetUseGravity(false);
        sound = droneObject->AddComponent<AudioSource>();
        GameObject* a = h.Create("anchor", droneObject);
        childCollider = a->AddComponent<BoxCollider>();
        drone = droneObject->AddComponent<DroneController>();
        // Read before the first frame, because the smoothing starts to raise the volume as soon as
        // frames run.
        volumeAtCreate = sound->volume;
        drone->anchor = a;
        drone->flyForce = 20;
        drone->heightForce = 15;
        drone->leanSpeed = 4;
        drone->maxLeanAngle = 20;
        drone->randomPosPower = 0.1f;
        drone->randomPosRate = 0.5f;
        drone->randomRotAngle = 5;
        Frame();
    }
    // Shorter than a physics step, so the drone stays where a test put it.
    void Frame(float dt = 0.001f) { h.engine().RunFrame(dt); }
    // Ten seconds in steps of 0.05, long enough for the smoothed force, pitch and volume to reach
    // their end values.
    void Settle() {
        for (int i = 0; i < 200; ++i) Frame(0.05f);
    }
    // The offset is along world axes. They match the drone's own axes as long as it has not
    // turned, so z is ahead and x is to the right.
    GameObject* Target(const Vec3& offset) {
        GameObject* t = h.Create("Target");
        t->transform().SetPosition(droneObject->transform().position() + offset);
        return t;
    }
};

TEST_F(DroneControllerTest, EngineSettlesAtIdleWithNoInputAndAtFullAtDiagonalStick) {
    EXPECT_FLOAT_EQ(volumeAtCreate, 0.0f) << "silent until the first frames smooth it up";
    Settle();
    EXPECT_NEAR(glm::length(drone->force()), 0.0f, 1e-4f);
    EXPECT_NEAR(sound->pitch, 1.0f, 1e-3f);
    EXPECT_NEAR(sound->volume, 0.3f, 1e-3f);

    VirtualInput::SetAxis("Horizontal", 1);
    VirtualInput::SetAxis("Vertical", 1);
    Settle();
    // With both axes at 1 the unscaled force would be about 28.3 for a flyForce of 20. The
    // direction is kept and the length is cut back to 20.
    EXPECT_NEAR(glm::length(drone->force()), drone->flyForce, 1e-3f)
        << "the diagonal is scaled back to flyForce";
    EXPECT_NEAR(sound->pitch, 1.5f, 1e-3f);
    EXPECT_NEAR(sound->volume, 1.0f, 1e-3f);
}

TEST_F(DroneControllerTest, FollowingPullsFromFollowDistanceToFullTwentyFurther) {
    // The pull is 0 up to 30 and rises evenly to 1 over the next 20. At 40 it is (40 - 30) / 20 =
    // 0.5, and beyond 50 it stays at 1.
    const struct {
        float ahead;
        float pull;
    } cases[] = {{20, 0}, {30, 0}, {40, 0.5f}, {50, 1}, {80, 1}};
    for (const auto& c : cases) {
        // At the follow height, so only the horizontal pull acts.
        drone->StartFollowingObject(Target({0, -drone->followHeight, c.ahead}));
        Frame();
        EXPECT_NEAR(drone->inputs().y, c.pull, 1e-4f) << c.ahead;
        EXPECT_NEAR(drone->inputs().x, 0.0f, 1e-4f) << c.ahead;
        EXPECT_FLOAT_EQ(drone->inputs().z, 0.0f) << c.ahead;
    }
    // Off to the right, in the drone's own frame.
    drone->StartFollowingObject(Target({40, -drone->followHeight, 0}));
    Frame();
    // 40 to the side gives the same half pull as 40 ahead, now on x, so the ramp depends on
    // distance and the direction splits it between the axes.
    EXPECT_NEAR(drone->inputs().x, 0.5f, 1e-4f);
    drone->StopFollowingObject();
    Frame();
    EXPECT_FALSE(drone->isFollowing());
    EXPECT_FLOAT_EQ(drone->inputs().x, 0.0f);
}

TEST_F(DroneControllerTest, NotFlownByThePlayerTheStickReadsAsLetGoAndOnlyTheFollowPullSteers) {
    drone->playerFlies = false;
    VirtualInput::SetAxis("Horizontal", 1);
    input.InjectKey(Key::Space, true);
    drone->StartFollowingObject(Target({0, -drone->followHeight, 40}));
    for (int i = 0; i < 5; ++i) Frame();
    // Read afresh each frame, so the pull does not pile up either.
    EXPECT_NEAR(drone->inputs().x, 0.0f, 1e-4f);
    // Half pull for a target 40 ahead. If the five frames added up, it would have grown to the
    // limit.
    EXPECT_NEAR(drone->inputs().y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(drone->inputs().z, 0.0f);
    drone->playerFlies = true;
    Frame();
    // Axis and key were held the whole time, so they count again in the first frame after control
    // returns.
    EXPECT_NEAR(drone->inputs().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(drone->inputs().z, 1.0f);
}

TEST_F(DroneControllerTest, FollowClimbIsZeroWithinThreeAndFullFromFive) {
    // The climb ignores the first 3 of height error and reaches full strength at 5: for 4 it is (4
    // - 3) / 2 = 0.5. Above the follow height the same ramp is negative.
    const struct {
        float below;  // how far the drone is below the follow height
        float climb;
    } cases[] = {{0, 0}, {2, 0}, {3, 0}, {4, 0.5f}, {5, 1}, {9, 1}, {-4, -0.5f}, {-3, 0}};
    for (const auto& c : cases) {
        // Directly below the drone there is no horizontal pull. With below at 4, the wanted height
        // is 4 above where the drone is now.
        drone->StartFollowingObject(Target({0, c.below - drone->followHeight, 0}));
        Frame();
        EXPECT_NEAR(drone->inputs().z, c.climb, 1e-4f) << c.below;
    }
}

TEST_F(DroneControllerTest, SpaceClimbsLeftShiftDescendsAndSpaceWinsWhenBothAreHeld) {
    const struct {
        bool space, shift;
        float height;
    } cases[] = {{true, false, 1}, {false, true, -1}, {true, true, 1}, {false, false, 0}};
    // Both keys are written in each case, so nothing stays held from the one before.
    for (const auto& c : cases) {
        input.InjectKey(Key::Space, c.space);
        input.InjectKey(Key::LeftShift, c.shift);
        Frame();
        EXPECT_FLOAT_EQ(drone->inputs().z, c.height) << c.space << c.shift;
    }
}

TEST_F(DroneControllerTest, AnInactiveDroneKeepsItsLastInputsAndForceWithCollidersOffAndSilent) {
    VirtualInput::SetAxis("Horizontal", 1);
    input.InjectKey(Key::Space, true);
    Settle();
    const Vec3 force = drone->force();
    ASSERT_GT(glm::length(force), 0.0f);

    // The drone is switched off before stick and key are let go, so it must not notice the release
    // and keeps (1, 0, 1).
    drone->SetInactive();
    VirtualInput::SetAxis("Horizontal", 0);
    input.InjectKey(Key::Space, false);
    Frame();
    Frame();
    EXPECT_FALSE(drone->isActive());
    EXPECT_EQ(drone->inputs(), Vec3(1, 0, 1));
    EXPECT_NEAR(glm::length(drone->force() - force), 0.0f, 1e-3f);
    // Two frames of a millisecond are too short for smoothing, so the sound is cut at once.
    EXPECT_FLOAT_EQ(sound->volume, 0.0f);
    EXPECT_FALSE(droneObject->GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(childCollider->enabled());
}

TEST_F(DroneControllerTest, TheForcePushesTheBodyAndTheBodyTurnsToTheWantedHeading) {
    drone->steerSpeed = 5;
    drone->FeedWantedYAngle(90);
    VirtualInput::SetAxis("Vertical", 1);
    // Force and turning act on the body in physics steps, so the test runs these in place of short
    // frames.
    for (int i = 0; i < 100; ++i) h.Step();
    EXPECT_NEAR(droneObject->transform().eulerAngles().y, 90.0f, 0.5f);
    EXPECT_GT(droneObject->transform().position().x, 1.0f) << "forward is now +X";
}

TEST(UIPanCameraTest, InstanceIsTheFirstFoundWhenNoneRegisteredYet) {
    PhysicsHarness h;
    EXPECT_EQ(UIPanCamera::Instance(), nullptr);
    GameObject* o = h.Create("UIPanCamera");
    o->SetActive(false);
    UIPanCamera* pan = o->AddComponent<UIPanCamera>();
    // An empty result is not remembered: the same call finds the object once it is active.
    EXPECT_EQ(UIPanCamera::Instance(), nullptr) << "an inactive one is not found";
    o->SetActive(true);
    EXPECT_EQ(UIPanCamera::Instance(), pan);
    EXPECT_FALSE(pan->isPanCameraActive);
}

}  // namespace
}  // namespace rb
