// The gameplay camera: mode cycles, the way back from winch, side and ragdoll views,
// the follow view's yaw, pitch limits and the obstruction push, shake and slow motion.

#include "controls/camera/camera_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "controls/camera/camera_switch_button.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_harness.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {
namespace {

using Mode = CameraController::CameraMode;

// Builds a small world with one car, a marker at its driver's eyes and a camera object, then
// drives the camera through its public modes and angles. A test sets a mode, an angle or the car's
// velocity, runs frames so that the controller acts on it, and reads the result from the
// controller, the lens or the transform. Short frames leave the physics alone, while runs of 1/60
// frames let eased values come to rest. The car has no gravity and no collider, so obstructions
// are boxes that the tests add themselves.
class CameraControllerTest : public ::testing::Test {
  protected:
    PhysicsHarness h;
    InputSystem input{h.engine()};
    VehicleController* car = nullptr;
    CameraController* cam = nullptr;

    void SetUp() override {
        // No collider on the car, so only what a test adds can block the camera.
        GameObject* c = h.Create("Car");
        car = c->AddComponent<VehicleController>();
        c->AddComponent<Rigidbody>(1500.0f)->SetUseGravity(false);
        AddEyes(*c, kEyes);
        GameObject* o = h.Create("CameraController");
        o->AddComponent<Camera>();
        cam = o->AddComponent<CameraController>();
        cam->WheelsCount = 4;
        // One frame runs here, so each test starts from a rig that has already been through an
        // update.
        Frame();
    }
    // Measured in the car's own frame and off its origin on all three axes, about 0.94 in total,
    // so a view left at the origin cannot pass for one at the eyes.
    static constexpr Vec3 kEyes{-0.4f, 0.8f, 0.3f};
    static constexpr int kGlassLayer = 9;
    void AddEyes(GameObject& c, Vec3 at) {
        h.Create(CameraController::kFirstPersonPointName, &c)->transform().SetLocalPosition(at);
    }
    // Frames shorter than a physics step, so the car keeps the velocity a test gives it.
    void Frame(float dt = 0.001f) { h.engine().RunFrame(dt); }
};

TEST_F(CameraControllerTest, ActivatedBehindTheJeepAndOnePressFromTheFreeView) {
    EXPECT_EQ(cam->cameraMode, Mode::Follow) << "activated: the follow view";
    EXPECT_EQ(cam->SwitchCamera(), "Free camera");
    // The press above left the camera in Free, so the Follow checked next comes from switching the
    // controller off.
    cam->SetEnabled(false);
    EXPECT_EQ(cam->cameraMode, Mode::Follow);
    // A different mode is written while the controller is off. The Follow seen after switching it
    // on is therefore set by that call and is not a leftover.
    cam->cameraMode = Mode::FirstPerson;
    cam->SetEnabled(true);
    EXPECT_EQ(cam->cameraMode, Mode::Follow) << "back on: the follow view again";
}

TEST_F(CameraControllerTest, BothSwitchOperationsStepThroughTheirModes) {
    struct Step {
        Mode mode;
        const char* label;
    };
    // Each list begins with the mode after Follow and ends on Follow, so walking it once makes a
    // full round of the cycle.
    const std::vector<Step> main = {{Mode::Free, "Free camera"},
                                    {Mode::FirstPerson, "First Person"},
                                    {Mode::Cinematic, "Cinematic Camera"},
                                    {Mode::Follow, "Follow Camera"}};
    // The carrier operation goes straight from First Person to Follow and leaves out the cinematic
    // view.
    const std::vector<Step> carrier = {{Mode::Free, "Free camera"},
                                       {Mode::FirstPerson, "First Person"},
                                       {Mode::Follow, "Follow Camera"}};
    for (bool isCarrier : {false, true}) {
        cam->cameraMode = Mode::Follow;
        for (const Step& s : isCarrier ? carrier : main) {
            const std::string label = isCarrier ? cam->SwitchCameraCarrier() : cam->SwitchCamera();
            EXPECT_EQ(cam->cameraMode, s.mode) << s.label;
            EXPECT_EQ(label, s.label);
        }
    }
    // These modes are not steps of the main cycle. From each of them a press goes to Follow and
    // does not continue from some neighbouring mode.
    for (Mode other : {Mode::Photo, Mode::Side, Mode::Ragdoll, Mode::DroneLook}) {
        cam->cameraMode = other;
        EXPECT_EQ(cam->SwitchCamera(), "Follow Camera");
        EXPECT_EQ(cam->cameraMode, Mode::Follow);
    }
}

TEST_F(CameraControllerTest, GetCameraBackLeavesWinchSideAndRagdollViews) {
    // Side first: nothing saved yet, so back to the initial saved mode, Free.
    cam->cameraMode = Mode::Follow;
    // Entering the side view does not save the mode it came from: the camera was in Follow here,
    // yet the way back leads to Free.
    cam->SetSideCamera();
    cam->GetCameraBack();
    EXPECT_EQ(cam->cameraMode, Mode::Free);

    // Photo is neither the initial saved mode nor the default view, so getting it back proves that
    // the winch view saved it.
    cam->cameraMode = Mode::Photo;
    cam->SetWinchCamera();
    EXPECT_EQ(cam->cameraMode, Mode::WinchTargetSelection);
    cam->SelectedWinchTarget = h.Create("Anchor");
    cam->GetCameraBack();
    EXPECT_EQ(cam->cameraMode, Mode::Photo);
    // Leaving the winch view also drops the chosen target, so the next winch selection starts
    // without one.
    EXPECT_EQ(cam->SelectedWinchTarget.get(), nullptr);

    cam->SetSideCamera();
    cam->GetCameraBack();
    EXPECT_EQ(cam->cameraMode, Mode::Photo) << "side goes back where the winch view did";

    // The saved mode is still Photo from the winch step. Ending in Follow shows that the way back
    // from the ragdoll view does not use that older value.
    cam->cameraMode = Mode::Follow;
    cam->SetRagdollCamera();
    EXPECT_EQ(cam->cameraMode, Mode::Ragdoll);
    cam->GetCameraBack();
    EXPECT_EQ(cam->cameraMode, Mode::Follow);
}

// The yaw has three outcomes. It becomes 0 at rest or driving forward, 180 when reversing faster
// than 10 or when the rear view is forced, and stays as it was when reversing at 10. The change is
// complete within one frame, without easing.
TEST_F(CameraControllerTest, TheFollowViewTurnsToTheFrontOnlyWhenReversingFasterThanTen) {
    const struct {
        float speed;
        bool forceRear;
        float angleX;
    } cases[] = {{-10.0f, false, 77}, {-10.5f, false, 180}, {0, false, 0},
                 {4, false, 0},       {4, true, 180},       {-3, true, 180}};
    cam->cameraMode = Mode::Follow;
    for (const auto& c : cases) {
        // 77 is neither 0 nor 180, so a yaw the controller left alone can be told from one it set.
        // It is written again in each round because the previous case may have changed it.
        cam->SetCameraPos(77, 0, 5);
        cam->ForceRearView = c.forceRear;
        // The car is not rotated, so velocity along Z is its forward speed and a negative value
        // means reversing.
        car->body()->SetVelocity({0, 0, c.speed});
        Frame();
        EXPECT_FLOAT_EQ(cam->angleX(), c.angleX) << c.speed << " " << c.forceRear;
    }
}

TEST_F(CameraControllerTest, TheFollowViewDropsBackAndWidensWithSpeedAndSettlesAtRest) {
    cam->cameraMode = Mode::Follow;
    Camera* lens = cam->gameObject().GetComponent<Camera>();
    // Holds a speed for 240 frames of 1/60, four seconds, so the eased distance and field of view
    // arrive. The car is then put back at the origin, since at 25 it may have travelled about 100,
    // and one short frame updates the camera there.
    auto settle = [&](float speed) {
        car->body()->SetVelocity({0, 0, speed});
        for (int i = 0; i < 240; ++i) Frame(1.0f / 60.0f);
        car->body()->SetPosition({0, 0, 0});
        Frame();
    };
    settle(0);
    EXPECT_NEAR(cam->distanceCam(), car->FollowDistance, 0.05f);
    EXPECT_NEAR(lens->fieldOfView, 60, 0.05f);
    settle(10);
    // Copied now because the next settle changes both values, and the faster run is compared with
    // them.
    const float midDistance = cam->distanceCam(), midView = lens->fieldOfView;
    settle(25);
    EXPECT_GT(midDistance, car->FollowDistance + 0.5f);
    EXPECT_GT(cam->distanceCam(), midDistance) << "further back the faster it goes";
    EXPECT_GT(midView, 62);
    EXPECT_GT(lens->fieldOfView, midView);
    // The widening has a ceiling of MaxExtraFieldOfView above the resting 60. The small extra
    // allows for float rounding.
    EXPECT_LE(lens->fieldOfView, 60 + cam->MaxExtraFieldOfView + 1e-3f);
    // Looking ahead: the camera sits behind a point in front of the jeep.
    const Vec3 look = cam->transform().forward();
    // Going from the camera along its view by the follow distance lands on the point it orbits.
    // That point must be more than 1 ahead of the car along Z.
    EXPECT_GT(cam->transform().position().z + look.z * cam->distanceCam(),
              car->transform().position().z + 1);
    // Returning to rest must undo the whole effect, so distance and view may not keep anything
    // gained at speed.
    settle(0);
    EXPECT_NEAR(cam->distanceCam(), car->FollowDistance, 0.05f) << "back behind the jeep at rest";
    EXPECT_NEAR(lens->fieldOfView, 60, 0.05f);
}

TEST_F(CameraControllerTest, GroundBetweenTheJeepAndTheCameraPullsTheCameraIn) {
    cam->cameraMode = Mode::Follow;
    for (int i = 0; i < 60; ++i) Frame(1.0f / 60.0f);
    // Without this guard a camera that never went behind the jeep would pass the check after the
    // bank is added.
    ASSERT_LT(cam->transform().position().z, -4) << "behind the jeep to begin with";
    // A bank right behind the jeep, too high to look over.
    GameObject* bank = h.Create("Bank");
    // Centred at z -2 and 1 thick, the bank has its near face at -1.5, which is the limit checked
    // below.
    bank->transform().SetPosition({0, 0, -2});
    bank->AddComponent<BoxCollider>(Vec3(200, 400, 1));
    for (int i = 0; i < 60; ++i) Frame(1.0f / 60.0f);
    EXPECT_GT(cam->transform().position().z, -1.5f)
        << "in front of the bank, not inside or past it";
    // The pull must stop short of the car's origin, otherwise a camera collapsed into the jeep
    // would also count as being in front of the bank.
    EXPECT_GT(glm::length(cam->transform().position() - car->transform().position()), 0.2f);
}

TEST_F(CameraControllerTest, PitchIsClampedAndAnObstructionPushesItUpAtMostTwentyDegrees) {
    cam->cameraMode = Mode::Follow;
    // The follow pitch is held between -45 and 70. Asking for 100 gives 70, asking for -80 gives
    // -45, and 30 is inside the range and passes unchanged.
    const struct { float wanted, used; } clamps[] = {{100, 70}, {-80, -45}, {30, 30}};
    for (const auto& c : clamps) {
        // The follow pitch at the wanted one, so nothing eases it back meanwhile.
        cam->SetFollowYAngle(c.wanted);
        cam->SetCameraPos(0, c.wanted, 5);
        Frame();
        EXPECT_FLOAT_EQ(cam->targetYAngle(), c.used) << c.wanted;
        EXPECT_FLOAT_EQ(cam->angleY(), c.used);
    }
    // Everything around the car is solid: the push gives up after 20 rounds.
    h.Create("Rock")->AddComponent<BoxCollider>(Vec3(500));
    // The box surrounds both car and camera, so raising the pitch finds no clear view and each
    // frame uses up its full 20 degrees: 10 becomes 30.
    cam->SetFollowYAngle(10);
    cam->SetCameraPos(0, 10, 5);
    Frame();
    EXPECT_FLOAT_EQ(cam->targetYAngle(), 30);
    // The limit holds for one frame and not in total, so the second frame starts from 30 and
    // reaches 50.
    Frame();
    EXPECT_FLOAT_EQ(cam->targetYAngle(), 50);
}

TEST_F(CameraControllerTest, FollowAndSideViewsComeBackDownOnceTheObstructionIsGone) {
    // Both views ease back to the same follow pitch, so one sequence serves for the two.
    for (Mode mode : {Mode::Follow, Mode::Side}) {
        SCOPED_TRACE(CameraController::ModeName(mode));
        cam->cameraMode = mode;
        cam->SetFollowYAngle(12);
        cam->SetCameraPos(0, 12, 5);
        // The rock is created and destroyed inside the loop, so the second mode also starts with a
        // clear view.
        GameObject* rock = h.Create("Rock");
        rock->AddComponent<BoxCollider>(Vec3(500));
        Frame();
        Frame();
        // Starting at 12, two blocked frames add 20 each: 12, 32, 52.
        EXPECT_FLOAT_EQ(cam->targetYAngle(), 52) << "pushed up 20 a frame, and held, while blocked";
        Destroy(rock);
        Frame();  // gone at the end of this frame
        // Read after the frame in which the rock was still present, so the drop is measured from
        // the last blocked pitch and not from 52.
        const float pushed = cam->targetYAngle();
        Frame(1.0f / 60.0f);
        EXPECT_LT(cam->targetYAngle(), pushed);
        // Two seconds of frames are enough to come within 3 degrees of the follow pitch. The check
        // after that one rules out overshooting below it.
        for (int i = 0; i < 120; ++i) Frame(1.0f / 60.0f);
        EXPECT_NEAR(cam->targetYAngle(), 12, 3) << "back at the follow pitch";
        EXPECT_GE(cam->targetYAngle(), 12 - 1e-3f) << "and not past it";
    }
}

TEST_F(CameraControllerTest, TheCinematicViewMovesOnOnlyWhenTheTargetLeavesItSideways) {
    cam->cameraMode = Mode::FirstPerson;
    EXPECT_EQ(cam->SwitchCamera(), "Cinematic Camera");
    // A point drawn more than 30 away sideways is drawn again on the next frame.
    for (int i = 0; i < 50; ++i) {
        const Vec3 gap = car->transform().position() - cam->cinematicCameraPoint();
        // Only X and Z enter the distance, the same sideways measure that the view uses, so height
        // plays no part.
        if (std::hypot(gap.x, gap.z) <= 30) break;
        Frame();
    }
    const Vec3 point = cam->cinematicCameraPoint();
    const Vec3 gap = car->transform().position() - point;
    // The loop can also end by using up its 50 tries. This stops the test then, because the checks
    // below need a point the target is still close to.
    ASSERT_LE(std::hypot(gap.x, gap.z), 30);

    // Body and transform are both written so that they agree within a frame shorter than a physics
    // step.
    car->body()->SetPosition(car->transform().position() + Vec3(0, 60, 0));
    car->transform().SetPosition(car->transform().position() + Vec3(0, 60, 0));
    Frame();
    EXPECT_EQ(cam->cinematicCameraPoint(), point) << "straight up: the same point";

    // The offset is taken from the camera point and not from the car, so the sideways distance is
    // exactly 31, just over the limit of 30.
    const Vec3 away = point + Vec3(31, 0, 0);
    car->body()->SetPosition(away);
    car->transform().SetPosition(away);
    Frame();
    EXPECT_NE(cam->cinematicCameraPoint(), point) << "31 sideways: a new point";
}

TEST_F(CameraControllerTest, TheSwitchButtonShowsTheLabelOfTheModeTheCameraIsIn) {
    GameObject* b = h.Create("CameraSwitch");
    auto* text = b->AddComponent<ui::Text>();
    auto* button = b->AddComponent<CameraSwitchButton>();
    button->label = text;
    Frame();
    EXPECT_EQ(text->text, "Follow Camera");
    button->Switch();
    EXPECT_EQ(cam->cameraMode, Mode::Free);
    // No frame runs between the press and this check, so the button updates its text during the
    // press itself.
    EXPECT_EQ(text->text, "Free camera");
    // Changed elsewhere: the label follows.
    cam->cameraMode = Mode::FirstPerson;
    Frame();
    EXPECT_EQ(text->text, "First Person");
    // A view the button never steps to keeps the label it came from.
    cam->SetSideCamera();
    Frame();
    EXPECT_EQ(text->text, "First Person");
    cam->GetCameraBack();
    Frame();
    // The side view was entered from First Person, but it does not save that mode, so the way back
    // still leads to the initial Free.
    EXPECT_EQ(text->text, "Free camera") << "back to the saved mode, Free";
    // Another rig holds the view: the button names it, and a press leaves the hidden
    // camera's mode alone.
    cam->SetEnabled(false);
    // The first name is the text for the button and the second is what ViewName returns while the
    // other rig has the view.
    cam->HandViewTo("Chase Camera", "Chase");
    Frame();
    EXPECT_EQ(text->text, "Chase Camera");
    EXPECT_EQ(cam->ViewName(), "Chase");
    button->Switch();
    Frame();
    EXPECT_EQ(text->text, "Chase Camera");
    // Switching the controller off had put the mode at Follow. A press that still reached the
    // camera would have moved it on to Free.
    EXPECT_EQ(cam->cameraMode, Mode::Follow);
    cam->SetEnabled(true);
    Frame();
    EXPECT_EQ(text->text, "Follow Camera") << "the camera is back on: its own mode";
    EXPECT_EQ(cam->ViewName(), "Follow");
}

TEST_F(CameraControllerTest, TheFirstPersonViewLooksOutFromTheDriversEyesPastTheGlass) {
    Camera& lens = *cam->gameObject().GetComponent<Camera>();
    cam->FirstPersonHiddenLayers = LayerBit(kGlassLayer);
    Transform& body = car->gameObject().transform();
    // The car is moved and turned by 30 degrees, so the eye point has to go through its full
    // transform. Adding the offset along world axes would miss.
    body.SetPositionAndRotation({5, 1, 2}, Euler(0, 30, 0));
    cam->cameraMode = Mode::FirstPerson;
    // Thirty frames of 0.05 give the view one and a half seconds to come to rest at the eyes.
    for (int i = 0; i < 30; ++i) Frame(0.05f);
    // At the eyes, not at the car's origin inside its body, and facing the car's way.
    EXPECT_LT(glm::length(cam->transform().position() - body.TransformPoint(kEyes)), 1e-3f);
    // A dot product of 0.999 between unit vectors allows an angle of about 2.6 degrees.
    EXPECT_GT(glm::dot(cam->transform().forward(), body.forward()), 0.999f);
    EXPECT_EQ(lens.cullingMask, ~LayerBit(kGlassLayer)) << "the glass is left out, nothing else";
    // Every other view draws the glass again, and so does another rig on this camera.
    cam->cameraMode = Mode::Follow;
    Frame();
    EXPECT_EQ(lens.cullingMask, 0xffffffffu);
    // The glass is hidden once more so that switching the controller off has something to restore.
    // The mask must be back without waiting for another frame.
    cam->cameraMode = Mode::FirstPerson;
    Frame();
    ASSERT_EQ(lens.cullingMask, ~LayerBit(kGlassLayer));
    cam->SetEnabled(false);
    EXPECT_EQ(lens.cullingMask, 0xffffffffu);
    cam->SetEnabled(true);

    // Another car to drive (a respawn): the view moves to its driver's eyes.
    GameObject* other = h.Create("Car2");
    auto* otherCar = other->AddComponent<VehicleController>();
    other->AddComponent<Rigidbody>(1500.0f)->SetUseGravity(false);
    // It differs from the first car's eye point on each axis, so using the old offset on the new
    // car would fail.
    const Vec3 otherEyes{-0.3f, 1.1f, -0.2f};
    AddEyes(*other, otherEyes);
    other->transform().SetPosition({-20, 3, 7});
    VehicleManager::SetActive(*otherCar);
    cam->forcedTarget = other;
    // Switching the controller back on had returned it to Follow, so the mode has to be chosen
    // again.
    cam->cameraMode = Mode::FirstPerson;
    // A single short frame must be enough: on a change of car the view jumps to the new eyes and
    // does not glide there.
    Frame();
    EXPECT_LT(
        glm::length(cam->transform().position() - other->transform().TransformPoint(otherEyes)),
        1e-3f);
}

TEST_F(CameraControllerTest, AShakeDiesAwayWithinAQuarterSecond) {
    cam->cameraMode = Mode::Follow;
    cam->Shake();
    EXPECT_FLOAT_EQ(cam->shakeAmount(), 1);
    // Seven frames are about 0.117 of the 0.25 seconds. A steady fall from 1 would leave about
    // 0.53, still above one half.
    for (int i = 0; i < 7; ++i) Frame(1.0f / 60.0f);
    EXPECT_GT(cam->shakeAmount(), 0.5f);
    // A quarter second, and one frame for rounding.
    for (int i = 0; i < 9; ++i) Frame(1.0f / 60.0f);
    // Together with the seven before, sixteen frames have run, about 0.267 seconds, where fifteen
    // make exactly a quarter.
    EXPECT_FLOAT_EQ(cam->shakeAmount(), 0);
}

TEST_F(CameraControllerTest, AShakeMovesTheSettledViewByItsStrengthAndBackWhenItDies) {
    cam->cameraMode = Mode::Follow;
    for (int i = 0; i < 240; ++i) Frame(1.0f / 60.0f);
    const Vec3 settled = cam->transform().position();
    Frame(1.0f / 60.0f);
    // The offsets below are measured from this position, so easing that was still going on would
    // be mistaken for shake.
    ASSERT_LT(glm::length(cam->transform().position() - settled), 1e-4f) << "not settled";
    float previous = 0;
    // The strengths rise, so each round can be compared with the one before it.
    for (const float strength : {0.3f, 0.6f, 1.0f}) {
        SCOPED_TRACE(strength);
        cam->Shake(strength);
        Frame(1.0f / 60.0f);
        const float offset = glm::length(cam->transform().position() - settled);
        // What is left of the shake this frame, on a random direction.
        EXPECT_NEAR(offset, cam->shakeAmount() * cam->ShakeAmplitude, 1e-3f);
        EXPECT_GT(offset, previous + 0.1f) << "a harder shake moves the view further";
        previous = offset;
        // Twenty frames last a third of a second, longer than a full shake, so the next round
        // starts from a still view.
        for (int i = 0; i < 20; ++i) Frame(1.0f / 60.0f);
        EXPECT_LT(glm::length(cam->transform().position() - settled), 1e-3f)
            << "back where it was once the shake has died";
    }
    cam->Shake(0.8f);
    // The weaker shake comes second on purpose: replacing the amount would leave 0.2 and adding to
    // it would give 1.0, but the larger value stays.
    cam->Shake(0.2f);
    EXPECT_FLOAT_EQ(cam->shakeAmount(), 0.8f) << "a weaker shake does not cut a stronger one";
}

TEST_F(CameraControllerTest, TheSlowMotionKeyTogglesTheTimeScale) {
    cam->SlowMoToggleButton = Key::T;
    // The first press slows time to 0.3 and the second brings it back to 1, so the test ends at
    // normal speed.
    const float expected[] = {0.3f, 1.0f};
    for (float scale : expected) {
        input.InjectKey(Key::T, true);
        Frame();
        EXPECT_FLOAT_EQ(Time::timeScale(), scale);
        // The key goes up and a frame passes, which makes the next round's press a new one. The
        // release itself must not change the scale.
        input.InjectKey(Key::T, false);
        Frame();
        EXPECT_FLOAT_EQ(Time::timeScale(), scale) << "a held key does not toggle again";
    }
}

}  // namespace
}  // namespace rb
