// The test walker: the last single direction wins when both sides are held, walking
// backwards turns it on the spot, and it walks, jumps and falls on real ground.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "controls/world/testscript_third_person_character_controller.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_harness.h"
#include "platform/render/animator.h"

namespace rb {
namespace {

using Walker = TESTSCRIPT_ThirdPersonCharacterController;

class CharacterTest : public ::testing::Test {
  protected:
    PhysicsHarness h;
    InputSystem input{h.engine()};
    GameObject* o = nullptr;
    Walker* walker = nullptr;

    void SetUp() override {
        o = h.Create("Walker");
        walker = o->AddComponent<Walker>();
        walker->InputSensitivity = 1;  // inputs land at once, so each step shows its rule
    }
    void Hold(std::initializer_list<Key> down) {
        for (Key k : {Key::A, Key::D, Key::W, Key::S, Key::LeftArrow, Key::RightArrow, Key::UpArrow,
                      Key::DownArrow, Key::Space})
            input.InjectKey(k, std::find(down.begin(), down.end(), k) != down.end());
    }
};

TEST_F(CharacterTest, WithBothSidesHeldTheOnePressedAloneMostRecentlyWins) {
    // No body: only the input rules run.
    const struct {
        std::initializer_list<Key> keys;
        float turn, walk;
        const char* step;
    } steps[] = {
        {{Key::A}, -1, 0, "left"},
        {{Key::A, Key::D}, -1, 0, "left then right too"},
        {{Key::RightArrow}, 1, 0, "right alone"},
        {{Key::RightArrow, Key::LeftArrow}, 1, 0, "right then left too"},
        {{}, 0, 0, "none"},
        {{Key::W}, 0, 1, "up"},
        {{Key::W, Key::S}, 0, 1, "up then down too"},
        {{Key::DownArrow}, 0, -1, "down alone"},
        {{Key::S, Key::UpArrow}, 0, -1, "down then up too"},
    };
    for (const auto& s : steps) {
        Hold(s.keys);
        h.engine().RunFrame(0.001f);
        EXPECT_FLOAT_EQ(walker->turn(), s.turn) << s.step;
        EXPECT_FLOAT_EQ(walker->walk(), s.walk) << s.step;
    }
    walker->InputSensitivity = 0.5f;
    Hold({Key::D});
    h.engine().RunFrame(0.001f);
    EXPECT_FLOAT_EQ(walker->turn(), 0.5f) << "half way at sensitivity 0.5";
}

TEST_F(CharacterTest, OnGroundItWalksForwardTurnsWhenWalkingBackAndJumpsOnlyWhenGrounded) {
    h.Create("Ground")->AddComponent<BoxCollider>(Vec3(100, 1, 100), Vec3(0, -0.5f, 0));
    o->AddComponent<BoxCollider>(Vec3(0.6f, 1.8f, 0.6f), Vec3(0, 0.9f, 0));
    auto* body = o->AddComponent<Rigidbody>(70.0f);
    body->SetFreezeRotation(true);
    auto* anim = o->AddComponent<Animator>();
    walker->Rigidbody = body;
    walker->CharacterAnimator = anim;
    // Every value at its default: the extra pull of 10 must still let a jump of 5 lift.
    h.Step(10);
    EXPECT_TRUE(walker->grounded());
    EXPECT_TRUE(anim->GetBool("OnGround"));

    Hold({Key::W});
    h.Step(50);
    // A second at up to 3 m/s, less the ground's friction.
    EXPECT_GT(o->transform().position().z, 2.0f);
    EXPECT_LT(o->transform().position().z, walker->MovementSpeed + 0.05f);
    EXPECT_NEAR(o->transform().position().x, 0.0f, 0.05f);
    EXPECT_NEAR(anim->GetFloat("Forward"), walker->MovementSpeed, 0.01f);

    const Vec3 before = o->transform().position();
    Hold({Key::S});
    h.Step(10);
    const Vec3 moved = o->transform().position() - before;
    EXPECT_LT(std::hypot(moved.x, moved.z), 0.1f) << "backwards turns instead";
    EXPECT_GT(std::abs(DeltaAngle(0, o->transform().eulerAngles().y)), 30.0f);

    Hold({Key::Space});
    h.Step(3);
    EXPECT_GT(o->transform().position().y, 0.05f) << "jumped";
    float top = 0;
    bool landed = false;
    for (int i = 0; i < 60; ++i) {
        h.Step();
        top = std::max(top, o->transform().position().y);
        landed = landed || (i > 5 && walker->grounded());
    }
    // 5 m/s against 9.81 + 10 m/s² tops out near 0.63 m.
    EXPECT_GT(top, 0.45f) << "a real jump, not a hop off the contact";
    EXPECT_LT(top, 0.8f) << "held space in the air does not jump again";
    EXPECT_TRUE(landed) << "the extra pull brings it back down";

    // Standing still at the default pull, it rests on the ground and reads grounded.
    Hold({});
    h.Step(60);
    EXPECT_TRUE(walker->grounded());
    EXPECT_NEAR(o->transform().position().y, 0.0f, 0.05f);
}

}  // namespace
}  // namespace rb
