// The chase camera: its trailing pose, the drag orbit and its pitch limits, the
// spring-back at speed, and the drag region's gate.

#include "controls/follow/camera_follow.h"

#include <gtest/gtest.h>

#include "controls/follow/roam_mobile_ui_drag.h"
#include "follow_rig.h"

namespace rb {
namespace {

// Checks the chase camera against a car whose position and speed the test sets directly. SetUp
// ties the camera to the rig's car, Drag hands a pointer delta straight to the camera, and Run
// advances time while holding a speed. The last test sends its drags through the drag region
// instead, to show when it passes them on. Orbit angles and the drag flag live in the camera and
// carry over from one step of a test to the next.
class CameraFollowTest : public ::testing::Test {
  protected:
    test::FollowRig rig;
    CameraFollow* cam = nullptr;

    void SetUp() override {
        cam = rig.h.Create("CameraFollow")->AddComponent<CameraFollow>();
        cam->followTarget = rig.car;
        cam->useOnlyWhenHold = true;  // only drags move the orbit
        cam->orbitReset = true;
        // One tiny frame lets the new component start before a test touches it, with almost no
        // time passing.
        rig.Frame(0.001f);
    }
    void Drag(Vec2 delta) {
        ui::PointerEventData e;
        e.delta = delta;
        cam->OnDrag(e);
    }
    // Runs `seconds` at the given speed, in frames of half a physics step: every other
    // frame reads the speed exactly as set, before the package's air drag touches it.
    void Run(float seconds, float speed) {
        // Adding 0.5 rounds to the nearest frame, so 1.9 s gives 190 frames even if the float
        // product lands just short.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) {
            rig.SetSpeed(speed);
            rig.Frame(0.01f);
        }
    }
};

TEST_F(CameraFollowTest, TheChaseViewSettlesBehindAndAboveTheTargetLookingAtIt) {
    rig.car->transform().SetPositionAndRotation({3, 1, 4}, Euler(0, 90, 0));
    Run(10, 0);
    const Vec3 at = cam->transform().position();
    // A yaw of 90 degrees points the car along +x, so behind it is a smaller x at the same z.
    EXPECT_NEAR(at.x, 3 - cam->distance, 0.05f);
    EXPECT_NEAR(at.z, 4, 0.05f);
    EXPECT_NEAR(at.y, 1 + cam->height, 0.05f);
    const Vec3 look = glm::normalize(Vec3(3, 1, 4) - at);
    EXPECT_NEAR(glm::dot(cam->transform().forward(), look), 1.0f, 1e-4f);
}

TEST_F(CameraFollowTest, ADragOrbitsAndThePitchStopsAtItsLimits) {
    const struct {
        float dy;
        float pitch;
    } cases[] = {{-100, 20}, {-1000, 80}, {1000, -20}, {0, -20}};
    for (const auto& c : cases) {
        Drag({0, c.dy});
        EXPECT_FLOAT_EQ(cam->orbitY, c.pitch) << c.dy;
    }
    Drag({50, 0});
    EXPECT_FLOAT_EQ(cam->orbitX, 10);
    EXPECT_TRUE(cam->isPressDrag);
    rig.Frame(0.001f);
    // The car is still at the origin, so the camera's position is just the offset turned by pitch
    // -20 and yaw 10.
    const Vec3 expected = Euler(-20, 10, 0) * Vec3(0, 0, -cam->TPSDistance);
    EXPECT_NEAR(glm::length(cam->transform().position() - expected), 0.0f, 1e-4f);
}

TEST_F(CameraFollowTest, TheOrbitSpringsBackTwoSecondsAfterTheLastDragOnlyAtSpeedFiveWithoutMan) {
    const struct {
        float speed;
        bool man;
        bool springsBack;
    } cases[] = {{5, false, true}, {12, false, true}, {4.9f, false, false}, {5, true, false}};
    for (const auto& c : cases) {
        cam->Man = c.man ? rig.h.Create("Man") : nullptr;
        Drag({20, 20});
        Run(1.9f, c.speed);
        EXPECT_TRUE(cam->isPressDrag) << c.speed << " " << c.man << ": too early";
        // The two runs total 2.2 s, so they bracket the two-second delay: still held at 1.9 s,
        // released by 2.2 s if speed and Man allow.
        Run(0.3f, c.speed);
        EXPECT_EQ(!cam->isPressDrag, c.springsBack) << c.speed << " " << c.man;
        if (c.springsBack) {
            EXPECT_FLOAT_EQ(cam->orbitX, 0);
            EXPECT_FLOAT_EQ(cam->orbitY, 0);
        }
        // A case that does not spring back leaves the flag set, so it is cleared before the next
        // one.
        cam->isPressDrag = false;
    }
}

TEST_F(CameraFollowTest, TheDragRegionPassesDragsOnlyWhileTheMobileControlsAreShown) {
    auto* region = rig.h.Create("Roam_MobileUIDrag")->AddComponent<Roam_MobileUIDrag>();
    GameObject* controls = rig.h.Create("MobileControls");
    region->mobileControllerEnabled = controls;
    region->activePlayerCamera = cam;
    ui::PointerEventData e;
    e.delta = {50, 0};

    controls->SetActive(false);
    region->OnDrag(e);
    EXPECT_FALSE(region->isPressing);
    EXPECT_FALSE(cam->isPressDrag);
    EXPECT_FLOAT_EQ(cam->orbitX, 0);

    controls->SetActive(true);
    region->OnDrag(e);
    EXPECT_TRUE(region->isPressing);
    EXPECT_TRUE(cam->isPressDrag);
    EXPECT_FLOAT_EQ(cam->orbitX, 10);

    controls->SetActive(false);
    region->OnEndDrag(e);
    EXPECT_TRUE(region->isPressing) << "an end while hidden is ignored";
    controls->SetActive(true);
    region->OnEndDrag(e);
    EXPECT_FALSE(region->isPressing);

    region->OnDrag(e);
    // Deactivating the region's object must end the press by itself, as no OnEndDrag arrives here.
    region->gameObject().SetActive(false);
    EXPECT_FALSE(region->isPressing);
}

}  // namespace
}  // namespace rb
