// The winch on a jeep on flat ground: placement by a touch ray, the line direction
// and the pull of each physics step in its forward, reverse and idle branches, and
// the HUD toggle.

#include "controls/winch/winch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "controls/winch/winch_btn_kelo.h"
#include "controls/winch/winch_tint.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_harness.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/image.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb {
namespace {

// Drives the winch one short frame at a time on a scene built in code: a flat terrain, a
// gravity-free jeep with the winch at its nose, and a main camera above and behind. Build makes
// the scene, Ready arms the winch and Touch places the anchor, in that order, because each relies
// on the one before. The placement and line tests then let frames run, while the force tests
// switch the winch off and call StepForce by hand. The marker object doubles as the anchor, so
// moving it changes the length of the line.
constexpr int kJeep = 8;

class WinchTest : public ::testing::Test {
  protected:
    PhysicsHarness h;
    InputSystem input{h.engine()};
    VehicleController* jeep = nullptr;
    Rigidbody* body = nullptr;
    Winch* winch = nullptr;
    Camera* camera = nullptr;
    std::int64_t finger = 1;

    void Build(int lineSegments = 15) {
        Engine::Batch batch(h.engine());
        constexpr int n = 65;
        // 65 points 40 m apart span 64 × 40 = 2560 m, so the corner at -1280 centres the flat
        // ground on the origin.
        h.Create("Ground")->AddComponent<TerrainCollider>(n, n, std::vector<float>(n * n, 0.0f),
                                                          Vec2(40, 40), Vec3(-1280, 0, -1280));
        GameObject* j = h.Create("Jeep");
        j->layer = kJeep;
        j->transform().SetPosition({0, 1, 0});
        jeep = j->AddComponent<VehicleController>();
        j->AddComponent<BoxCollider>(Vec3(1.9f, 0.9f, 4.2f));
        body = j->AddComponent<Rigidbody>(1500.0f);
        // Without gravity the jeep hangs at y = 1 and stays at rest, so a test knows its velocity
        // until it sets one.
        body->SetUseGravity(false);
        GameObject* w = h.Create("Winch", j);
        // The box is 4.2 m long, so its front face is at 2.1 and the line starts 0.1 m ahead of
        // it.
        w->transform().SetLocalPosition({0, 0, 2.2f});
        w->AddComponent<LineRenderer>();
        winch = w->AddComponent<Winch>();
        winch->lineSegments = lineSegments;
        // Both masks leave out the jeep's own layer, or its box could catch the touch ray or the
        // line rays.
        winch->winchPointMask = kDefaultRaycastLayers & ~LayerBit(kJeep);
        winch->objectMask = kDefaultRaycastLayers & ~LayerBit(kJeep);
        winch->winchFlag = h.Create("winchFlag", w);
        winch->winchModelNoProlink = h.Create("winchModelNoProlink", w);
        winch->winchModelWithProlink = h.Create("winchModelWithProlink", w);
        winch->proLinkModel = h.Create("proLinkModel", w);
        GameObject* c = h.Create("Main");
        c->tag = "MainCamera";
        c->transform().SetPositionAndRotation({0, 5, -10}, Euler(20, 0, 0));
        camera = c->AddComponent<Camera>();
    }
    void Frame() { h.engine().RunFrame(0.001f); }
    // Init has to precede StartWinch. Afterwards the winch is armed with nothing placed, waiting
    // for a touch.
    void Ready() {
        Frame();
        winch->Init();
        winch->StartWinch();
    }
    // Fingers down this frame, in this order.
    void Touch(std::initializer_list<Vec2> points) {
        // A new id for each point makes two points in one call two separate fingers, and keeps a
        // later call from reusing an earlier finger.
        for (Vec2 p : points) input.InjectTouch(finger++, InputSystem::TouchEdge::Down, p);
        Frame();
    }
    // Works out the expected hit apart from the winch, with the same camera and mask. A ray that
    // misses fails the test here.
    Vec3 GroundUnder(Vec2 screen) {
        const Ray r = camera->ScreenPointToRay(screen);
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(r.origin, r.direction, hit, 1000, winch->winchPointMask));
        return hit.point;
    }
    Vec3 Anchor() { return winch->winchFlag->transform().position(); }
};

TEST_F(WinchTest, ATouchPlacesTheAnchorOnTheGroundAndShowsTheLine) {
    Build();
    Ready();
    EXPECT_EQ(winch->winchFlag->parent(), nullptr) << "the marker stays behind at the root";
    EXPECT_FLOAT_EQ(winch->truckMass, 1500);
    Touch({{640, 360}});
    ASSERT_TRUE(winch->isPlaced);
    EXPECT_TRUE(winch->isActive);
    const Vec3 ground = GroundUnder({640, 360});
    // The anchor sits 5 cm above the hit point, not on it.
    EXPECT_NEAR(glm::length(Anchor() - (ground + Vec3(0, 0.05f, 0))), 0, 1e-3f);
    EXPECT_TRUE(winch->winchFlag->activeSelf());
    EXPECT_TRUE(winch->winchModelNoProlink->activeSelf());
    EXPECT_FALSE(winch->winchModelWithProlink->activeSelf());
    // The held length starts at the current distance, so a fresh line has no excess to pull on.
    EXPECT_NEAR(winch->previousDistanceHeld(), winch->AnchorDistance(), 1e-4f);
    auto* line = winch->gameObject().GetComponent<LineRenderer>();
    EXPECT_TRUE(line->enabled());
    ASSERT_EQ(line->positionCount(), 15);
    // The line runs from the anchor at point 0 to the winch at the last point; the later tests
    // index it in that order.
    EXPECT_NEAR(glm::length(line->GetPosition(0) - Anchor()), 0, 1e-4f);
    EXPECT_NEAR(glm::length(line->GetPosition(14) - winch->transform().position()), 0, 1e-4f);
    const Vec3 toAnchor = glm::normalize(Anchor() - winch->transform().position());
    EXPECT_GT(glm::dot(glm::normalize(winch->forceDirection()), toAnchor), 0.99f);

    // Already placed: a new touch places nothing new.
    const Vec3 placed = Anchor();
    Touch({{640, 300}});
    EXPECT_EQ(Anchor(), placed);
}

TEST_F(WinchTest, TouchesOnLayerSeventeenOrOutOfReachPlaceNothing) {
    for (bool wall : {true, false}) {
        SCOPED_TRACE(wall ? "layer 17" : "out of reach");
        Build();
        if (wall) {
            GameObject* w = h.Create("Border");
            // The mask leaves out only the jeep's layer, so the ray does hit this wall. It must be
            // refused for its layer, and not passed through to the ground behind.
            w->layer = 17;
            w->transform().SetPosition({0, 1, 3.2f});
            w->AddComponent<BoxCollider>(Vec3(40, 4, 0.5f));
        } else {
            // The camera is 5 m above the ground, so a slanted ray from it to the ground is longer
            // than this reach.
            winch->maxWinchDistance = 5;
        }
        Ready();
        Touch({{640, 360}});
        EXPECT_FALSE(winch->isPlaced);
        EXPECT_TRUE(winch->isActive) << "still armed";
        EXPECT_FALSE(winch->winchFlag->activeSelf());
        h.Reload();
    }
}

TEST_F(WinchTest, OfTwoTouchesBeginningTogetherTheFirstIsUsed) {
    Build();
    Ready();
    Touch({{640, 300}, {640, 380}});
    ASSERT_TRUE(winch->isPlaced);
    // The 5 cm lift is the whole distance from the first finger's ground point; the second
    // finger's point would be much farther off.
    EXPECT_NEAR(glm::length(Anchor() - GroundUnder({640, 300})), 0.05f, 1e-3f);
}

// Rays the line step casts in frames that run no physics step (wheel rays are cast
// only in steps).
int LineRaysPerFrame(PhysicsHarness& h, const std::function<void()>& frame) {
    // A 1 ms frame is much shorter than a physics step, so few frames contain one and a second try
    // normally succeeds.
    for (int tries = 0; tries < 3; ++tries) {
        const std::uint64_t steps = h.world().stepCount();
        const std::uint64_t rays = h.world().raycastCount();
        frame();
        if (h.world().stepCount() == steps)
            return static_cast<int>(h.world().raycastCount() - rays);
    }
    ADD_FAILURE() << "every frame ran a physics step";
    // Neither caller accepts -1: one expects exactly 1 ray, the other more than 1.
    return -1;
}

TEST_F(WinchTest, AClearLineCastsOneRayAFrameAndALineOverABoxLiesOnIt) {
    Build();
    Ready();
    Touch({{640, 360}});
    ASSERT_TRUE(winch->isPlaced);
    // Moving the marker moves the anchor without a touch, giving a level stretch long enough for a
    // crate.
    winch->winchFlag->transform().SetPosition({0, 0.05f, 20});
    EXPECT_EQ(LineRaysPerFrame(h, [&] { Frame(); }), 1) << "the same clear ray, cast once";
    auto* line = winch->gameObject().GetComponent<LineRenderer>();
    // Inner points are spaced by 1/15 of the line, not 1/14: point 13 is at 13/15, so the last
    // gap, to the winch at point 14, is 2/15 long.
    for (int i = 1; i < 14; ++i) {
        const Vec3 p = line->GetPosition(i);
        EXPECT_NEAR(glm::length(p - glm::mix(Anchor(), winch->transform().position(),
                                             static_cast<float>(i) / 15.0f)),
                    0, 1e-3f)
            << "point " << i << " on the straight line";
    }

    // A crate across the line: the points past it lie on its top, 2 m up.
    GameObject* crate = h.Create("Crate");
    // The crate fills y 0 to 2 and z 10 to 14. The straight line passes z = 12 at a height of
    // about 0.48, so it is blocked.
    crate->transform().SetPosition({0, 1, 12});
    crate->AddComponent<BoxCollider>(Vec3(6, 2, 4));
    const int rays = LineRaysPerFrame(h, [&] { Frame(); });
    EXPECT_GT(rays, 1);
    int onTop = 0;
    // 2.1 is the crate's top at 2 plus a 0.1 m lift. Points are about 1.2 m apart, so some fall
    // within its 4 m depth.
    for (int i = 1; i < 14; ++i) onTop += std::fabs(line->GetPosition(i).y - 2.1f) < 1e-3f;
    EXPECT_GE(onTop, 1) << "the line drapes over the crate";
    EXPECT_GT(glm::dot(glm::normalize(winch->forceDirection()), Vec3(0, 0, 1)), 0.5f);
}

TEST_F(WinchTest, WithFewerThanThreeLinePointsTheWinchNeverPulls) {
    Build(2);
    Ready();
    Touch({{640, 360}});
    ASSERT_TRUE(winch->isPlaced);
    winch->SetEnabled(false);
    // First gear with full throttle is the case that reels in elsewhere, so the zero pull comes
    // from the missing line direction.
    jeep->powertrain.transmission.SetGear(1);
    jeep->brakes.throttleInput = 1;
    EXPECT_EQ(winch->forceDirection(), Vec3(0));
    EXPECT_EQ(winch->StepForce(), Vec3(0));
}

// The pull of one step, from a placed winch whose per-frame and physics hooks are off
// so the test sets velocity, pedals and gear itself.
class WinchForceTest : public WinchTest {
  protected:
    Vec3 dir;
    // The direction is read after the touch frame has laid the line; it is zero without one.
    void SetUp() override {
        Build();
        Ready();
        Touch({{640, 360}});
        ASSERT_TRUE(winch->isPlaced);
        winch->SetEnabled(false);
        dir = glm::normalize(winch->forceDirection());
    }
    void Pedals(float throttle, float brake, int gear) {
        jeep->brakes.throttleInput = throttle;
        jeep->brakes.brakeInput = brake;
        jeep->powertrain.transmission.SetGear(gear);
    }
    // F of the force steps: mass × |v + g| × step × forceOfWinch.
    float F() const {
        // Velocity and gravity are added as vectors before the length is taken. At rest this is
        // 1500 × 9.81 × 0.02 = 294.3 times forceOfWinch.
        return 1500 * glm::length(body->velocity() + Physics::gravity()) * Time::fixedDeltaTime() *
               winch->forceOfWinch;
    }
    // Moves the anchor along the line so its distance grows by `metres`.
    void PayOut(float metres) {
        // Negative metres bring the anchor closer. Moving along dir changes the length but not the
        // direction of the line.
        Transform& t = winch->winchFlag->transform();
        t.SetPosition(t.position() + dir * metres);
    }
    // Compares whole vectors, so a pull of the right size in the wrong direction fails too. F is
    // taken first, from the velocity that the step will see.
    void ExpectPull(float factorOfF) {
        const float f = F();
        const Vec3 force = winch->StepForce();
        EXPECT_NEAR(glm::length(force - dir * (factorOfF * f)), 0, 1e-2f)
            << "expected " << factorOfF << " F";
    }
};

TEST_F(WinchForceTest, ForwardGearWithThrottleReelsInUnlessMovingFastTowardTheAnchor) {
    Pedals(1, 0, 1);
    const float d = winch->AnchorDistance();
    // The factor is the distance in metres, capped at 1: an anchor 0.4 m away would pull with 0.4
    // F.
    ExpectPull(std::min(d, 1.0f));

    // Closer: the held length shortens with it.
    PayOut(-0.3f);
    ExpectPull(std::min(d - 0.3f, 1.0f));
    EXPECT_NEAR(winch->previousDistanceHeld(), d - 0.3f, 1e-3f);

    const float held = winch->previousDistanceHeld();
    body->SetVelocity(dir * 4.0f);  // 16 m²/s² toward the anchor
    EXPECT_EQ(winch->StepForce(), Vec3(0));
    // Shortening the line would lower the held length if the step still recorded it.
    PayOut(-0.2f);
    EXPECT_EQ(winch->StepForce(), Vec3(0));
    EXPECT_FLOAT_EQ(winch->previousDistanceHeld(), held) << "no pull, no bookkeeping";

    body->SetVelocity(-dir * 4.0f);  // fast, but away from the anchor
    ExpectPull(std::min(winch->AnchorDistance(), 1.0f));
}

TEST_F(WinchForceTest, ReversingPaysOutToTheLimitThenPullsHarderWithTheExcess) {
    Pedals(0, 1, -1);
    PayOut(0.4f);
    EXPECT_EQ(winch->StepForce(), Vec3(0));
    EXPECT_NEAR(winch->previousDistanceHeld(), winch->AnchorDistance(), 1e-4f) << "pays out";

    // Puts the anchor just past the limit while the held length stays at the present distance,
    // from which the excesses below are counted.
    winch->maxWinchDistance = winch->AnchorDistance() - 0.01f;
    // The factors fit 4 F per metre, capped at 2 F: 0.25 m gives 1, 0.5 m gives 2 and 1.5 m still
    // 2.
    const struct { float excess, factor; } cases[] = {{0.25f, 1.0f}, {0.5f, 2.0f}, {1.5f, 2.0f}};
    float shifted = 0;
    for (const auto& c : cases) {
        // Excesses are totals but PayOut is relative, so the moves are 0.25, 0.25 and 1 m.
        PayOut(c.excess - shifted);
        shifted = c.excess;
        ExpectPull(c.factor);
    }
    // Neutral with throttle counts as reverse.
    Pedals(1, 0, 0);
    ExpectPull(2.0f);
    // In reverse the automatic box drives on the brake pedal; the throttle there only
    // brakes, so it is the idle branch, holding with F past the held length. Shifted by
    // hand, the throttle drives in reverse and pulls as reversing does.
    Pedals(1, 0, -1);
    ExpectPull(1.0f);
    jeep->powertrain.transmission.automatic = false;
    ExpectPull(2.0f);
}

TEST_F(WinchForceTest, IdleHoldsTheLengthOnlyWhenSlowOrDriftingAway) {
    Pedals(0, 0, 1);
    EXPECT_EQ(winch->StepForce(), Vec3(0)) << "at the held length";
    PayOut(0.25f);
    // Idle pulls half as hard as reversing: 0.25 m past the held length gives 0.5 F here, against
    // 1 F there.
    ExpectPull(0.5f);
    body->SetVelocity(dir * 3.0f);  // 9 m²/s² toward the anchor: above half of 10
    EXPECT_EQ(winch->StepForce(), Vec3(0));
    // The same speed away from the anchor does pull, so the check looks at direction as well as
    // speed.
    body->SetVelocity(-dir * 3.0f);
    ExpectPull(0.5f);
}

TEST_F(WinchTest, TheToggleTwiceEndsTheWinchOnceAndIsOffAgain) {
    Build();
    GameObject* button = h.Create("WinchBtnKelo");
    auto* image = button->AddComponent<ui::Image>();
    auto* toggle = button->AddComponent<WinchBtnKelo>();
    Ready();
    Touch({{640, 360}});
    ASSERT_TRUE(winch->isPlaced);

    toggle->Btn_Winch();
    EXPECT_TRUE(toggle->WinchTick);
    EXPECT_EQ(image->color, kWinchOnTint);
    EXPECT_TRUE(winch->isPlaced) << "turning on does not touch the winch";

    toggle->Btn_Winch();
    EXPECT_FALSE(toggle->WinchTick);
    // With the count back at 0 the button is in its starting state.
    EXPECT_EQ(toggle->countValue(), 0);
    EXPECT_EQ(image->color, kWinchOffTint);
    EXPECT_FALSE(winch->isPlaced);
    EXPECT_FALSE(winch->isActive);
    EXPECT_FALSE(winch->winchFlag->activeSelf());
    EXPECT_TRUE(winch->winchModelWithProlink->activeSelf());
    EXPECT_FALSE(winch->gameObject().GetComponent<LineRenderer>()->enabled());

    // Ending a stowed winch only hides and clears.
    winch->EndWinch();
    EXPECT_FALSE(winch->isPlaced);
    EXPECT_FALSE(winch->isActive);
    EXPECT_FALSE(winch->winchFlag->activeSelf());
    EXPECT_FALSE(winch->winchModelNoProlink->activeSelf());
    EXPECT_TRUE(winch->winchModelWithProlink->activeSelf());
}

}  // namespace
}  // namespace rb
