// The showroom camera: viewpoint numbers, the glide fraction per step, the pitch
// limits of the orbit and the toggle that holds it.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "garage/showroom/camera_position.h"
#include "garage/showroom/fixed_touch_field.h"
#include "garage/showroom/orbit_movement.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_factory.h"

namespace rb {
namespace {

// Fixture with a camera and eleven viewpoints in a row along x, at 10, 20 and so on up to 110, so
// a position tells which viewpoint was used.
class ShowroomTest : public ::testing::Test {
  protected:
    std::unique_ptr<Engine> engine;
    Camera_Position* cam = nullptr;

    void SetUp() override {
        Log::ClearCaptured();
        engine = std::make_unique<Engine>();
        // The scene has to be registered before it is loaded, and loaded before activeScene() can
        // be used below.
        engine->RegisterScene("Mainmenu", [](Scene&) {});
        engine->LoadScene("Mainmenu");
        Scene& s = *engine->activeScene();
        cam = s.CreateObject("Camera")->AddComponent<Camera_Position>();
        for (int i = 0; i < 11; ++i) {
            GameObject* v = s.CreateObject("CamTarget[" + std::to_string(i) + "]");
            v->transform().SetPosition({10.0f * (i + 1), 0, 0});
            cam->CamTarget.emplace_back(v);
        }
        cam->LookTarget = s.CreateObject("LookTarget");
        // One frame runs once everything is wired, so the tests begin with a started camera that
        // already has its home viewpoint.
        engine->RunFrame(1.0f / 60);
    }
};

TEST_F(ShowroomTest, ViewpointNumbersOutsideTheListAreRefused) {
    EXPECT_EQ(cam->currentViewpoint(), cam->CamTarget[10].get()) << "starts at home";
    // Viewpoint numbers count from 1, so 0 and 12 are the nearest values outside a list of eleven.
    // A refused number leaves the current viewpoint as it was, and number 3 means CamTarget[2].
    for (int bad : {0, 12}) {
        Log::ClearCaptured();
        cam->SetCameraTarget(bad);
        EXPECT_TRUE(Log::Contains("Invalid camera target number")) << bad;
        EXPECT_EQ(cam->currentViewpoint(), cam->CamTarget[10].get()) << bad;
    }
    cam->SetCameraTarget(3);
    EXPECT_EQ(cam->currentViewpoint(), cam->CamTarget[2].get());
}

TEST_F(ShowroomTest, GlideCoversTheFractionOfTheStepAndJumpsAtATenth) {
    cam->SetCameraTarget(1);  // at x 10
    struct Case {
        float dt, expectedX;
    };
    // The fraction covered is ten times the step, capped at 1: 0.02 covers 0.2 of the 10 units,
    // 0.1 covers all of them, and 0.5 must stop at 10 instead of shooting past to 50.
    for (const Case c : {Case{0.02f, 2.0f}, Case{0.1f, 10.0f}, Case{0.5f, 10.0f}}) {
        // Back to the start for each case, so the steps don't add up.
        cam->transform().SetPosition({0, 0, 0});
        cam->Glide(c.dt);
        EXPECT_NEAR(cam->transform().position().x, c.expectedX, 1e-4) << c.dt;
    }
}

TEST_F(ShowroomTest, OrbitPitchStaysWithinItsLimitsAndTheToggleHoldsIt) {
    Scene& s = *engine->activeScene();
    auto* field = s.CreateObject("FixedTouchField")->AddComponent<FixedTouchField>();
    auto* orbit = s.CreateObject("Orbit")->AddComponent<OrbitMovement>();
    orbit->target = s.CreateObject("Car");
    // Lets the touch field start and register itself as the shared instance before the orbit is
    // used.
    engine->RunFrame(1.0f / 60);
    ASSERT_EQ(FixedTouchField::instance.get(), field);
    // Dragging with negative y raises the pitch to 80 and positive y lowers it to -20. The second
    // direction starts from the limit the first one reached, so it crosses the whole range.
    for (float dy : {-500.0f, 500.0f}) {
        for (int i = 0; i < 20; ++i) {
            field->TouchDist = {0, dy};
            orbit->Orbit(1.0f / 60);
            EXPECT_GE(orbit->rotationXAxis, -20.0f);
            EXPECT_LE(orbit->rotationXAxis, 80.0f);
        }
        EXPECT_FLOAT_EQ(orbit->rotationXAxis, dy < 0 ? 80.0f : -20.0f);
    }
    // Limits of 400 either way leave these values unclamped, so only the wrap by one turn shows:
    // -370 + 360 = -10 and 370 - 360 = 10.
    EXPECT_FLOAT_EQ(OrbitMovement::ClampAngle(-370, -400, 400), -10);
    EXPECT_FLOAT_EQ(OrbitMovement::ClampAngle(370, -400, 400), 10);

    // The toggle on: the orbit snaps to angle 0 every frame, inertia and all, and the
    // image hides; off again: the image shows and a drag turns the orbit.
    orbit->toggle = ui::CreateToggle(*s.CreateObject("Canvas"), "Hold", "HOLD");
    orbit->imageLoad = s.CreateObject("imageLoad");
    orbit->toggle->SetIsOn(true);
    for (int i = 0; i < 3; ++i) {
        // Angles and velocity are set away from zero in every round, so the zeros below can only
        // come from the hold itself.
        orbit->rotationYAxis = 120;
        orbit->rotationXAxis = 40;
        orbit->velocityX = 5;
        field->TouchDist = {0, 0};
        orbit->Orbit(1.0f / 60);
        EXPECT_FALSE(orbit->imageLoad->activeSelf());
        EXPECT_FLOAT_EQ(orbit->rotationXAxis, 0);
        EXPECT_FLOAT_EQ(orbit->rotationYAxis, 0);
        EXPECT_NEAR(orbit->transform().position().z, -orbit->distance, 1e-4);
    }
    orbit->toggle->SetIsOn(false);
    // A purely sideways drag; the hold left the angle at 0, so any turn shows as a positive value.
    field->TouchDist = {50, 0};
    orbit->Orbit(1.0f / 60);
    EXPECT_TRUE(orbit->imageLoad->activeSelf());
    EXPECT_GT(orbit->rotationYAxis, 0);
}

}  // namespace
}  // namespace rb
