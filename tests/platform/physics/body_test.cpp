// Rigid bodies: drag, gravity, force modes, kinematic bodies, constraints, poses,
// sleeping, collision reports, height fields and determinism.

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics_test_support.h"

namespace rb {
namespace {

using physics_test::MakeBall;
using physics_test::MakeBox;

constexpr float kDt = Time::kFixedDeltaTime;

// A ball at the origin with gravity and angular drag off, so its velocities change only through
// what a test applies to it.
Rigidbody* FloatingBall(PhysicsHarness& h, float mass = 1.0f) {
    Rigidbody* b = MakeBall(h, "Ball", Vec3(0, 0, 0), 0.5f, mass);
    b->SetUseGravity(false);
    b->SetAngularDrag(0);
    return b;
}

TEST(Bodies, DragSlowsByOneOverOnePlusDragTimesDtEachStep) {
    PhysicsHarness h;
    Rigidbody* ball = FloatingBall(h);
    ball->SetDrag(2.0f);
    ball->SetAngularDrag(1.0f);
    ball->SetVelocity(Vec3(10, 0, -4));
    ball->SetAngularVelocity(Vec3(0, 5, 0));
    Vec3 v(10, 0, -4);
    float w = 5;
    float x = 0;
    // The expected values are advanced beside the simulation in the same order: drag scales the
    // velocity first, then the new velocity moves the position. With dt = 0.02 and drag 2 the
    // factor is 1 / 1.04, so 10 m/s becomes 9.615 after one step and about 0.198 after a hundred.
    for (int n = 1; n <= 100; ++n) {
        h.Step();
        v *= 1.0f / (1.0f + 2.0f * kDt);
        w *= 1.0f / (1.0f + 1.0f * kDt);
        x += v.x * kDt;
        ASSERT_NEAR(ball->velocity().x, v.x, 1e-5f * 10) << "step " << n;
        ASSERT_NEAR(ball->velocity().z, v.z, 1e-5f * 4) << "step " << n;
        ASSERT_NEAR(ball->angularVelocity().y, w, 1e-4f) << "step " << n;
        // The closed form: v0 / (1 + drag dt)^n.
        ASSERT_NEAR(ball->velocity().x, 10.0f / std::pow(1.04f, static_cast<float>(n)), 1e-4f);
    }
    // The position tolerance is wider than the velocity one because a hundred rounded additions
    // pile up in x.
    EXPECT_NEAR(ball->transform().position().x, x, 1e-3f);
}

TEST(Bodies, GravityIntegratesStepByStep) {
    PhysicsHarness h;
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(0, 100, 0));
    ball->SetAngularDrag(0);
    h.Step(50);
    const float g = 9.81f;
    EXPECT_NEAR(ball->velocity().y, -g * kDt * 50, 1e-3f);
    // Velocity is updated before position, so step n moves the ball by g * dt * dt * n, and the
    // sum over 50 steps is 50 * 51 / 2 = 1275 such units: a fall of about 5.003 m. Moving before
    // updating the velocity would give 49 * 50 / 2 = 1225 units, about 4.807 m, far outside the
    // tolerance.
    EXPECT_NEAR(ball->transform().position().y, 100 - g * kDt * kDt * 50 * 51 / 2, 1e-3f);

    h.world().SetGravity(Vec3(0, -2, 0));
    EXPECT_EQ(Physics::gravity(), Vec3(0, -2, 0));
    const float v0 = ball->velocity().y;
    h.Step(10);
    // Ten steps at the new gravity add 2 * 0.02 * 10 = 0.4 m/s downwards; the speed gained under
    // the old gravity stays.
    EXPECT_NEAR(ball->velocity().y, v0 - 2 * kDt * 10, 1e-4f);

    ball->SetUseGravity(false);
    const float v1 = ball->velocity().y;
    h.Step(10);
    // Without gravity or drag the ball coasts, so the speed must not change beyond float rounding.
    EXPECT_FLOAT_EQ(ball->velocity().y, v1);
}

TEST(Bodies, EachForceModeChangesVelocityByTheRightAmount) {
    const float mass = 2.0f;
    const Vec3 f(10, 0, 0);
    struct Case {
        ForceMode mode;
        float immediate;  // velocity right after the call
        float afterStep;  // velocity after one step
    };
    // With 2 kg, a push of 10 and dt = 0.02, Force gives 10 / 2 * 0.02 = 0.1 m/s and Acceleration,
    // which ignores mass, 0.2 m/s, both during the next step. Impulse gives 10 / 2 = 5 m/s and
    // VelocityChange 10 m/s, both inside the call.
    const Case cases[] = {
        {ForceMode::Force, 0.0f, 10 / mass * kDt},
        {ForceMode::Acceleration, 0.0f, 10 * kDt},
        {ForceMode::Impulse, 10 / mass, 10 / mass},
        {ForceMode::VelocityChange, 10, 10},
    };
    // The result must not depend on the substep count. A force has to act through all four
    // substeps of 0.005 s to add up to the same 0.1 m/s; if it were cleared after the first, the
    // ball would get a quarter of that.
    for (int substeps : {1, 4}) {
        for (const Case& c : cases) {
            PhysicsHarness h;
            h.world().SetSubsteps(substeps);
            Rigidbody* ball = FloatingBall(h, mass);
            h.Step();
            ball->AddForce(f, c.mode);
            EXPECT_NEAR(ball->velocity().x, c.immediate, 1e-6f) << static_cast<int>(c.mode);
            h.Step();
            EXPECT_NEAR(ball->velocity().x, c.afterStep, 1e-6f)
                << static_cast<int>(c.mode) << " substeps " << substeps;
            h.Step();  // forces last one step only
            EXPECT_NEAR(ball->velocity().x, c.afterStep, 1e-6f) << static_cast<int>(c.mode);
        }
    }
}

TEST(Bodies, TorqueModesUseTheInertia) {
    PhysicsHarness h;
    Rigidbody* ball = FloatingBall(h, 2.0f);
    h.Step();
    // The inertia comes from the colliders' bounding box: a 1 m cube of 2 kg.
    const float inertia = 2.0f / 12.0f * 2.0f;
    // For a cube of side 1 this is m / 12 * (1 + 1) = 0.333, so the inverse is 3. A solid sphere
    // of the same radius would have 0.2 and an inverse of 5, so the expected spins below hold for
    // the box formula only.
    ASSERT_NEAR(1.0f / ball->bulletBody()->getInvInertiaDiagLocal().y(), inertia, 1e-5f);
    ball->AddTorque(Vec3(0, 1, 0), ForceMode::Impulse);
    EXPECT_NEAR(ball->angularVelocity().y, 1 / inertia, 1e-4f);
    // The spin is zeroed before each mode so that each expected value stands alone: 3 rad/s for
    // the impulse of 1, 3 for the velocity change, 2 * 0.02 = 0.04 for the acceleration and 2 /
    // 0.333 * 0.02 = 0.12 for the force.
    ball->SetAngularVelocity(Vec3(0));
    ball->AddTorque(Vec3(0, 3, 0), ForceMode::VelocityChange);
    EXPECT_NEAR(ball->angularVelocity().y, 3, 1e-6f);
    ball->SetAngularVelocity(Vec3(0));
    ball->AddTorque(Vec3(0, 2, 0), ForceMode::Acceleration);
    h.Step();
    EXPECT_NEAR(ball->angularVelocity().y, 2 * kDt, 1e-5f);
    ball->SetAngularVelocity(Vec3(0));
    ball->AddTorque(Vec3(0, 2, 0), ForceMode::Force);
    h.Step();
    EXPECT_NEAR(ball->angularVelocity().y, 2 / inertia * kDt, 1e-5f);
}

TEST(Bodies, ForceAtAPositionPushesAndTurns) {
    PhysicsHarness h;
    Rigidbody* ball = FloatingBall(h, 2.0f);
    h.Step();
    // The impulse of 4 on 2 kg gives 2 m/s wherever it is applied. Its arm of 1 m along y gives
    // the angular impulse (0,1,0) x (4,0,0) = (0,0,-4), which sets the direction of the turn.
    ball->AddForceAtPosition(Vec3(4, 0, 0), Vec3(0, 1, 0), ForceMode::Impulse);
    EXPECT_NEAR(ball->velocity().x, 2.0f, 1e-6f);
    EXPECT_LT(ball->angularVelocity().z, -1.0f);  // pushed above the centre: turns about -z
    // At the centre of mass the spin adds nothing to a point's velocity, so the linear part is
    // left alone there.
    EXPECT_NEAR(ball->GetPointVelocity(ball->worldCenterOfMass()).x, 2.0f, 1e-5f);
}

TEST(Bodies, KinematicBodyIsUnmovedByForcesAndGravity) {
    PhysicsHarness h;
    Rigidbody* box = MakeBall(h, "Platform", Vec3(1, 5, 2));
    box->SetKinematic(true);
    h.Step();
    // Gravity stays on for this ball, so the loop covers it along with the four modes. The point
    // (1, 6, 2) lies 1 m above the centre, which would add a turn on a dynamic body.
    for (ForceMode m : {ForceMode::Force, ForceMode::Acceleration, ForceMode::Impulse,
                        ForceMode::VelocityChange}) {
        box->AddForce(Vec3(100, 200, 300), m);
        box->AddTorque(Vec3(5, 5, 5), m);
        box->AddForceAtPosition(Vec3(50, 0, 0), Vec3(1, 6, 2), m);
        h.Step(5);
    }
    // Exact comparisons: a pose that went through the solver and back with a rounding error would
    // already fail.
    EXPECT_EQ(box->transform().position(), Vec3(1, 5, 2));
    EXPECT_EQ(box->transform().rotation(), Identity());
    EXPECT_EQ(box->velocity(), Vec3(0));
    EXPECT_EQ(box->angularVelocity(), Vec3(0));

    box->SetKinematic(false);  // from rest, it falls again
    // Ten steps of free fall cover about 0.22 m, which puts the ball near 4.78. Pushes kept from
    // the kinematic phase would show here, since they pointed upwards.
    h.Step(10);
    EXPECT_LT(box->transform().position().y, 4.9f);
}

TEST(Bodies, KinematicPlatformMovedByItsTransformCarriesABall) {
    PhysicsHarness h;
    GameObject* platform = MakeBox(h, "Platform", Vec3(0, 0, 0), Vec3(4, 0.5f, 4));
    auto* body = platform->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    // The ball's centre rests 0.25 + 0.25 = 0.5 m above the platform's centre, so it starts 0.25 m
    // too high and the first 25 steps let it land before the platform moves.
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(0, 0.75f, 0));
    h.Step(25);
    for (int i = 1; i <= 100; ++i) {
        // Moving 0.02 m in each 0.02 s step is a steady 1 m/s upwards, ending at y = 2 with the
        // ball at 2.5. The position is computed from i instead of being added up, which keeps
        // rounding from growing.
        platform->transform().SetPosition(Vec3(0, 0.02f * static_cast<float>(i), 0));
        h.Step();
    }
    EXPECT_NEAR(platform->transform().position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(ball->transform().position().y, 2.5f, 0.05f);  // lifted on top
}

TEST(Bodies, FrozenRotationIgnoresTorque) {
    PhysicsHarness h;
    Rigidbody* ball = FloatingBall(h);
    ball->SetFreezeRotation(true);
    EXPECT_TRUE(ball->freezeRotation());
    h.Step();
    ball->AddTorque(Vec3(3, 4, 5), ForceMode::Impulse);
    // Off centre on purpose: without the freeze this push would turn the ball as well as move it.
    // The 10 units of impulse on 1 kg still give 10 m/s along z.
    ball->AddForceAtPosition(Vec3(0, 0, 10), Vec3(1, 1, 0), ForceMode::Impulse);
    h.Step(10);
    EXPECT_EQ(ball->angularVelocity(), Vec3(0));
    EXPECT_EQ(ball->transform().rotation(), Identity());
    EXPECT_NEAR(ball->velocity().z, 10.0f, 1e-5f);  // the push still moves it

    // Setting constraints replaces the earlier set, so rotation about x is free again while y
    // stays locked. Both are read without a step, which means the lock already applies inside
    // AddTorque.
    ball->SetConstraints(RigidbodyConstraints::FreezeRotationY);
    ball->AddTorque(Vec3(1, 1, 0), ForceMode::VelocityChange);
    EXPECT_EQ(ball->angularVelocity().y, 0.0f);
    EXPECT_NEAR(ball->angularVelocity().x, 1.0f, 1e-6f);
}

TEST(Bodies, FrozenPositionHoldsAgainstGravity) {
    PhysicsHarness h;
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(0, 3, 0));
    ball->SetConstraints(RigidbodyConstraints::FreezePositionY);
    // The upward 5 m/s and gravity must both leave the height alone, while the free x axis covers
    // 1 * 0.02 * 20 = 0.4 m.
    ball->SetVelocity(Vec3(1, 5, 0));
    h.Step(20);
    EXPECT_FLOAT_EQ(ball->transform().position().y, 3.0f);
    EXPECT_NEAR(ball->transform().position().x, 0.4f, 1e-3f);
}

TEST(Bodies, PoseIsWrittenBackAndAMovedTransformTeleports) {
    PhysicsHarness h;
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(0, 50, 0));
    h.Step(10);
    const Vec3 p = ball->transform().position();
    EXPECT_LT(p.y, 50.0f);
    EXPECT_NEAR(glm::length(ball->position() - p), 0.0f, 1e-5f);
    const float vy = ball->velocity().y;

    ball->transform().SetPosition(Vec3(5, 20, 0));  // game code moves the object
    // The step takes the moved transform as the new start and then integrates from it, so y ends
    // one step's fall below 20 rather than at 20.
    h.Step();
    const Vec3 q = ball->transform().position();
    EXPECT_FLOAT_EQ(q.x, 5.0f);
    // Velocity kept: one more step of free fall from there.
    EXPECT_NEAR(ball->velocity().y, vy - 9.81f * kDt, 1e-4f);
    EXPECT_NEAR(q.y, 20 + ball->velocity().y * kDt, 1e-4f);

    // Unlike a moved transform, which waits for the step, this changes the body and the transform
    // within the call.
    ball->SetPosition(Vec3(-3, 30, 1));  // through the body: at once
    EXPECT_NEAR(glm::length(ball->position() - Vec3(-3, 30, 1)), 0.0f, 1e-5f);
    EXPECT_EQ(ball->transform().position(), Vec3(-3, 30, 1));
}

TEST(Bodies, MovePositionTeleportsADynamicBodyAtTheNextStep) {
    PhysicsHarness h;
    Rigidbody* ball = FloatingBall(h);
    ball->MovePosition(Vec3(4, 0, 0));
    ball->MoveRotation(Euler(0, 90, 0));
    // The move is only queued: the transform keeps its old place until the step.
    EXPECT_EQ(ball->transform().position(), Vec3(0));
    h.Step();
    EXPECT_NEAR(ball->transform().position().x, 4.0f, 1e-5f);
    // A turn of 90 degrees about y takes forward from +z to +x, so the dot product with +x is 1.
    EXPECT_NEAR(glm::dot(ball->transform().forward(), Vec3(1, 0, 0)), 1.0f, 1e-5f);
}

TEST(Bodies, BodyAtRestFallsAsleepAndWakes) {
    PhysicsHarness h;
    MakeBox(h, "Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    GameObject* box = MakeBox(h, "Crate", Vec3(0, 0.5f, 0), Vec3(1, 1, 1));
    auto* body = box->AddComponent<Rigidbody>();
    // The crate starts exactly on the ground, so the 4 s of simulated time are spent at rest and
    // can count towards falling asleep.
    h.Step(200);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
    body->AddForce(Vec3(0, 10, 0), ForceMode::Impulse);
    EXPECT_FALSE(body->IsSleeping());
    h.Step();
    // Rising from 0.5 past 0.6 in a single 0.02 s step takes about 5 m/s, so the impulse that woke
    // the crate must have acted in full and not been lost in the waking.
    EXPECT_GT(box->transform().position().y, 0.6f);

    body->SetCanSleep(false);
    // This is 8 s, twice what was enough for sleep above. Sleep() called by hand still works with
    // automatic sleeping off, and it clears the velocity too.
    h.Step(400);
    EXPECT_FALSE(body->IsSleeping());
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(body->velocity(), Vec3(0));
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
}

TEST(Bodies, CollisionListenersHearEnterStayExitWithTheImpact) {
    PhysicsHarness h;
    MakeBox(h, "Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(0, 3, 0), 0.25f, 2.0f);
    int enters = 0, stays = 0, exits = 0;
    Collision first;
    ball->onCollisionEnter.push_back([&](const Collision& c) {
        // Only the first impact is copied out, so the checks after the run look at that one even
        // if the ball were to touch down again.
        if (enters++ == 0) first = c;
    });
    ball->onCollisionStay.push_back([&](const Collision&) { ++stays; });
    ball->onCollisionExit.push_back([&](const Collision& c) {
        ++exits;
        EXPECT_EQ(c.gameObject()->name, "Ground");
    });
    h.Step(100);
    // An assertion that stops the test, because without an enter the copied collision would hold
    // nothing to look at.
    ASSERT_EQ(enters, 1);
    EXPECT_GT(stays, 10);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(first.gameObject()->name, "Ground");
    // The ground has a collider but no Rigidbody, so the other side's body is null while its
    // object is still reported.
    EXPECT_EQ(first.rigidbody, nullptr);
    EXPECT_EQ(first.thisCollider, ball->gameObject().GetComponent<SphereCollider>());
    // Falling 2.75 m: about 7.3 m/s at the impact; the ground pushes up.
    EXPECT_NEAR(first.relativeVelocity.y, -std::sqrt(2 * 9.81f * 2.75f), 0.4f);
    // Stopping 2 kg at about 7.3 m/s takes an impulse near 14.7; the bound of 12 leaves room for
    // the solver.
    EXPECT_GT(first.impulse.y, 2.0f * 6.0f);
    ASSERT_FALSE(first.contacts.empty());
    EXPECT_NEAR(first.contacts.front().normal.y, 1.0f, 1e-3f);

    // Lifting the ball clear ends the contact, and the next step reports the exit.
    ball->SetPosition(Vec3(0, 10, 0));
    h.Step();
    EXPECT_EQ(exits, 1);
}

TEST(Bodies, ChildCollidersFormOneBody) {
    PhysicsHarness h;
    MakeBox(h, "Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    GameObject* car = h.Create("Car");
    car->transform().SetPosition(Vec3(0, 5, 0));
    GameObject* hull = h.Create("Hull", car);
    hull->transform().SetLocalPosition(Vec3(0, -1, 0));
    hull->AddComponent<BoxCollider>(Vec3(2, 1, 3));
    // The body sits on the parent, which has no collider of its own, and has to collect the hull
    // from the child. The hull's centre is 1 m below the car and rests at 0.5, hence the car's
    // 1.5.
    auto* body = car->AddComponent<Rigidbody>(100.0f);
    h.Step(150);
    EXPECT_NEAR(car->transform().position().y, 1.5f, 0.03f);  // the hull rests on the ground
    EXPECT_EQ(body->colliders().size(), 1u);
    EXPECT_EQ(hull->GetComponent<BoxCollider>()->attachedRigidbody(), body);

    // Removing the body makes its collider static where it is.
    Destroy(body);
    // Outside a frame Destroy acts at once, so the collider is already detached here without a
    // step.
    EXPECT_EQ(hull->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    h.Step(10);
    EXPECT_NEAR(car->transform().position().y, 1.5f, 0.03f);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.gameObject(), hull);
}

TEST(Bodies, ReparentedCollidersJoinAndLeaveBodies) {
    PhysicsHarness h;
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(0, 10, 0));
    GameObject* box = MakeBox(h, "Box", Vec3(3, 10, 0), Vec3(1));
    h.Step();
    EXPECT_EQ(box->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // The box keeps its world position when it changes parent: x is still 3 when the ray at the
    // end looks for it.
    box->SetParent(&ball->gameObject());  // now part of the falling body
    h.Step(10);
    EXPECT_EQ(box->GetComponent<BoxCollider>()->attachedRigidbody(), ball);
    EXPECT_EQ(ball->colliders().size(), 2u);
    EXPECT_LT(box->transform().position().y, 9.9f);
    box->SetParent(nullptr);  // static again, where it is
    const float y = box->transform().position().y;
    h.Step(10);
    EXPECT_EQ(box->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(ball->colliders().size(), 1u);
    // Static again, the box must not keep the falling speed it had as part of the body.
    EXPECT_FLOAT_EQ(box->transform().position().y, y);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(3, 20, 0), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.gameObject(), box);
}

TEST(Bodies, CentreOfMassShiftsTheBodyNotTheObject) {
    PhysicsHarness h;
    Rigidbody* ball = FloatingBall(h);
    ball->SetCenterOfMass(Vec3(0, -1, 0));
    h.Step();
    EXPECT_NEAR(ball->worldCenterOfMass().y, -1.0f, 1e-5f);
    EXPECT_NEAR(ball->transform().position().y, 0.0f, 1e-5f);
    ball->SetAngularVelocity(Vec3(0, 0, 1));  // turns about the centre of mass
    // Ten steps at 1 rad/s turn the body by 0.2 rad. The object sits 1 m above the pivot and
    // swings to about x = -sin(0.2) = -0.2, while its distance to the pivot stays 1.
    h.Step(10);
    EXPECT_NEAR(glm::length(ball->transform().position() - ball->worldCenterOfMass()), 1.0f, 1e-4f);
    EXPECT_LT(ball->transform().position().x, -0.1f);  // +z turns the up side toward -x
}

TEST(Bodies, SphereRestsOnAHeightFieldAtItsHeight) {
    PhysicsHarness h;
    GameObject* ground = h.Create("Terrain");
    // The 11 by 11 samples, 2 m apart, span 20 m; starting at -10 they centre the field on the
    // origin, well around the falling ball.
    ground->AddComponent<TerrainCollider>(11, 11, std::vector<float>(121, 3.0f), Vec2(2, 2),
                                          Vec3(-10, 2, -10));
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(0.3f, 8, 0.7f), 0.5f);
    h.Step(200);
    // The samples sit at origin.y + 3 = 5 whatever Bullet does with the field's centre.
    EXPECT_NEAR(ball->transform().position().y, 5.5f, 0.02f);
    EXPECT_NEAR(ball->transform().position().x, 0.3f, 0.01f);
}

TEST(Bodies, HeightFieldSamplesLandWhereSaid) {
    PhysicsHarness h;
    // Different counts of columns and rows, and heights that change differently along x and z,
    // make swapped or mirrored axes show up. For example x = 2, z = 3 is index 29 with height 0.5
    // + 0.9 - 1 = 0.4.
    const int cols = 9, rows = 6;
    std::vector<float> heights(cols * rows);
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < cols; ++x) heights[z * cols + x] = 0.25f * x + 0.1f * z * z - 1.0f;
    GameObject* ground = h.Create("Terrain");
    ground->transform().SetPosition(Vec3(100, 3, 50));
    ground->transform().SetRotation(Euler(0, 90, 0));
    ground->transform().SetLocalScale(Vec3(2, 0.5f, 1));
    auto* terrain = ground->AddComponent<TerrainCollider>(cols, rows, heights, Vec2(1.5f, 2.5f),
                                                          Vec3(-4, 1, 7));
    EXPECT_FLOAT_EQ(terrain->minHeight(), -1.0f);
    // Every inner sample exactly; the border ones a centimetre inside the field.
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < cols; ++x) {
            // A ray exactly on the rim could miss, so border samples are probed 1 cm inwards. The
            // slope over that centimetre changes the height by under 3 mm after scaling, which is
            // why they get the looser tolerance.
            const bool border = x == 0 || z == 0 || x == cols - 1 || z == rows - 1;
            const float inX = x == 0 ? 0.01f : x == cols - 1 ? -0.01f : 0.0f;
            const float inZ = z == 0 ? 0.01f : z == rows - 1 ? -0.01f : 0.0f;
            const Vec3 local(-4 + 1.5f * x + inX, 1 + heights[z * cols + x], 7 + 2.5f * z + inZ);
            // For x = 2, z = 3 the local point is (-1, 1.4, 14.5). Scaling gives (-2, 0.7, 14.5),
            // the quarter turn (14.5, 0.7, 2) and the move (114.5, 3.7, 52), so the field has to
            // follow scale, rotation and position in that order.
            const Vec3 world = ground->transform().TransformPoint(local);
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(world + Vec3(0, 20, 0), Vec3(0, -1, 0), hit))
                << x << "," << z;
            EXPECT_NEAR(hit.point.y, world.y, border ? 0.01f : 1e-3f) << x << "," << z;
            EXPECT_EQ(hit.collider, terrain);
        }
}

TEST(Bodies, SameInputsGiveTheSameResults) {
    auto run = [] {
        PhysicsHarness h;
        std::vector<float> heights(16 * 16);
        // i % 16 is the column and i / 16, an integer division, the row: waves along x on a slope
        // along z.
        for (int i = 0; i < 256; ++i) heights[i] = std::sin(0.3f * (i % 16)) + 0.2f * (i / 16);
        h.Create("Terrain")->AddComponent<TerrainCollider>(16, 16, heights, Vec2(1, 1),
                                                           Vec3(-8, 0, -8));
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 6; ++i) {
            GameObject* o =
                MakeBox(h, "Crate", Vec3(-3 + i, 6 + 0.7f * i, 0.5f * i), Vec3(1, 0.6f, 0.8f));
            o->transform().SetRotation(Euler(10.0f * i, 25.0f * i, 5.0f));
            bodies.push_back(o->AddComponent<Rigidbody>(1.0f + i));
        }
        bodies.push_back(MakeBall(h, "Ball", Vec3(2, 9, -1), 0.4f, 3));
        h.Step(300);
        // The poses leave as plain floats because the harness and its bodies are gone once the
        // lambda returns.
        return physics_test::Poses(bodies);
    };
    const auto a = run();
    const auto b = run();
    ASSERT_EQ(a.size(), b.size());
    // Bit-for-bit equality, not a tolerance, since tiny differences grow in a tumbling pile. Each
    // body fills seven values, so a failure at i = 16 is body 2, component 2: its z position.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
}

}  // namespace
}  // namespace rb
