// The touch field's per-frame movement for touches and the mouse, and the orbit camera
// it turns: gated by speed and target, pitch kept by ClampAngle.

#include <gtest/gtest.h>

#include "controls/follow/fixed_touch_field1.h"
#include "controls/follow/orbit_movement1.h"
#include "follow_rig.h"

namespace rb {
namespace {

using Edge = InputSystem::TouchEdge;

// Shares a rig and a touch field between the tests that need them. Press and Release call the
// field's pointer handlers directly, while the movement comes from the input system. The field
// turns that movement into TouchDist on each frame, and the orbit camera turns by it, so a test
// must inject input and then run a frame before it reads either one.
class TouchRigTest : public ::testing::Test {
  protected:
    test::FollowRig rig;
    FixedTouchField1* field = nullptr;

    void SetUp() override {
        field = rig.h.Create("FixedTouchField1")->AddComponent<FixedTouchField1>();
        rig.Frame(0.01f);
    }
    void Press(int pointerId, Vec2 at) {
        ui::PointerEventData e;
        e.pointerId = pointerId;
        e.position = at;
        field->OnPointerDown(e);
    }
    void Release() {
        ui::PointerEventData e;
        field->OnPointerUp(e);
    }
};

TEST_F(TouchRigTest, TheFieldMeasuresThePressingTouchOrTheMouseAndNothingWhenReleased) {
    EXPECT_EQ(FixedTouchField1::instance.get(), field);
    rig.input.InjectMouseMove({100, 100});
    // Runs a frame with the mouse at its starting point, so the first measured movement begins
    // from there.
    rig.Frame(0.01f);

    // The mouse's id, and an id past the touch list, both read the mouse.
    for (int id : {ui::PointerEventData::kMousePointerId, 3}) {
        Press(id, {100, 100});
        rig.input.InjectMouseMove({130, 90});
        rig.Frame(0.01f);
        // From (100, 100) to (130, 90) is (30, -10). The next frame has no new movement and must
        // read zero, so the distance is per frame and not since the press.
        EXPECT_EQ(field->TouchDist, Vec2(30, -10)) << id;
        rig.Frame(0.01f);
        EXPECT_EQ(field->TouchDist, Vec2(0, 0)) << id << ": the mouse stood still";
        rig.input.InjectMouseMove({100, 100});
        rig.Frame(0.01f);
        Release();
    }

    rig.input.InjectTouch(7, Edge::Down, {200, 200});
    rig.Frame(0.01f);
    // The pointer id is a place in the touch list, not the touch's own id: 0 finds the touch
    // injected as 7.
    Press(0, {200, 200});
    rig.input.InjectTouch(7, Edge::Move, {190, 240});
    // The mouse moves as well, by (400, 400), so reading the wrong device would show.
    rig.input.InjectMouseMove({500, 500});
    rig.Frame(0.01f);
    EXPECT_EQ(field->TouchDist, Vec2(-10, 40)) << "the touch, not the mouse";

    Release();
    rig.input.InjectTouch(7, Edge::Move, {100, 100});
    rig.Frame(0.01f);
    EXPECT_EQ(field->TouchDist, Vec2(0, 0));
}

TEST(OrbitMovement1Test, ClampAngleFoldsOneTurnThenLimits) {
    const struct {
        // Only one turn is folded before the limits apply. -370 becomes -10 and is kept, while
        // -720 becomes -360 and stops at -20; folding fully would have given 0.
        float angle, result;
    } cases[] = {{-370, -10}, {100, 80}, {370, 10}, {-30, -20}, {30, 30}, {-720, -20}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(OrbitMovement1::ClampAngle(c.angle, -20, 80), c.result) << c.angle;
}

TEST_F(TouchRigTest, TheOrbitTurnsWithTheDragOnlyBelowSpeedFiveAndWithATarget) {
    GameObject* camObject = rig.h.Create("OrbitMovement1");
    camObject->AddComponent<Rigidbody>(1.0f)->SetUseGravity(false);
    auto* orbit = camObject->AddComponent<OrbitMovement1>();
    // Read before any frame has run, so adding the component must be enough to freeze the body's
    // rotation.
    EXPECT_TRUE(camObject->GetComponent<Rigidbody>()->freezeRotation());
    GameObject* target = rig.h.Create("Target");
    target->transform().SetPosition({0, 1, 0});
    orbit->ypos = 2;

    const struct {
        float speed;
        bool withTarget;
        bool moves;
    } cases[] = {{5.5f, true, false}, {-6, true, false}, {0, false, false}, {4.5f, true, true}};
    for (const auto& c : cases) {
        orbit->target = c.withTarget ? target : nullptr;
        // A position the orbit would not choose, so a blocked case can prove the camera was left
        // alone.
        camObject->transform().SetPosition({9, 9, 9});
        rig.SetSpeed(c.speed);
        rig.input.InjectMouseMove({100, 100});
        rig.Frame(0.001f);
        Press(ui::PointerEventData::kMousePointerId, {100, 100});
        rig.input.InjectMouseMove({110, 100});
        rig.Frame(0.001f);
        Release();
        const Vec3 at = camObject->transform().position();
        if (!c.moves) {
            EXPECT_EQ(at, Vec3(9, 9, 9)) << c.speed << " " << c.withTarget;
            EXPECT_FLOAT_EQ(orbit->GetX(), 0) << c.speed;
            continue;
        }
        // 10 px at xSpeed 120: 24 degrees of yaw this frame, then a little damping.
        EXPECT_FLOAT_EQ(orbit->rotationYAxis, 24);
        // Damping takes the fraction 0.001 * smoothTime off the turn left for the next frame,
        // where 0.001 is the frame time.
        EXPECT_NEAR(orbit->GetX(), 24 * (1 - 0.001f * orbit->smoothTime), 1e-4f);
        // The offset is 2 up and distance back, turned by the 24 degrees of yaw and then added to
        // the target at (0, 1, 0).
        const Vec3 expected = Euler(0, 24, 0) * Vec3(0, 2, -orbit->distance) + Vec3(0, 1, 0);
        EXPECT_NEAR(glm::length(at - expected), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(camObject->transform().forward(), glm::normalize(Vec3(0, 1, 0) - at)),
                    1.0f, 1e-4f);
    }
}

TEST_F(TouchRigTest, AnUpwardDragPitchesTheOrbitDownNoFurtherThanItsLimit) {
    GameObject* camObject = rig.h.Create("OrbitMovement1");
    // No Rigidbody is added here, so the orbit must also work without one.
    auto* orbit = camObject->AddComponent<OrbitMovement1>();
    orbit->target = rig.h.Create("Target");
    rig.input.InjectMouseMove({100, 100});
    rig.Frame(0.001f);
    Press(ui::PointerEventData::kMousePointerId, {100, 100});
    rig.input.InjectMouseMove({100, 400});
    rig.Frame(0.001f);
    EXPECT_FLOAT_EQ(orbit->rotationXAxis, orbit->yMinLimit);
    rig.input.InjectMouseMove({100, -2000});
    // The whole 2400-pixel move falls in the first frame. The other two let the damped remainder
    // push on, and the pitch must still sit at its limit.
    for (int i = 0; i < 3; ++i) rig.Frame(0.001f);
    EXPECT_FLOAT_EQ(orbit->rotationXAxis, orbit->yMaxLimit);
}

}  // namespace
}  // namespace rb
