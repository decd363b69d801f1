// Trigger volumes: enter once, stay every later step while overlapping, exit once.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics_test_support.h"

namespace rb {
namespace {

using physics_test::MakeBall;
using physics_test::MakeBox;
using physics_test::TriggerRecorder;

// A copy of a recorder's three counters at one moment, so that subtracting two copies gives the
// events raised in between.
struct Counts {
    int enters, stays, exits;
};
Counts Of(const TriggerRecorder& r) {
    return {r.enters, r.stays, r.exits};
}

// Steps until `done`, checking after every step that the events match the geometric
// overlap `inside`: enter on the first step inside, stay on each later one, exit on
// the first step outside again.
template <typename Inside>
int RunThrough(PhysicsHarness& h, TriggerRecorder& zone, TriggerRecorder& mover, Inside inside,
               int steps) {
    // Starting from false means the mover must begin outside the zone. A mover that began inside
    // would be expected to raise enter on the first step.
    bool was = false;
    int overlapSteps = 0;
    for (int i = 0; i < steps; ++i) {
        // Both copies are taken before the step, so each difference below covers that one step and
        // not the totals so far.
        const Counts z0 = Of(zone), m0 = Of(mover);
        h.Step();
        // Overlap is judged from the pose after the step, so the events a step raises must match
        // where the body ends up, not where it started.
        const bool now = inside();
        overlapSteps += now ? 1 : 0;
        const Counts z = Of(zone), m = Of(mover);
        // At most one of the three differences is 1 in a step. Over the inside values false, true,
        // true, false they are nothing, enter, stay, exit.
        EXPECT_EQ(z.enters - z0.enters, now && !was ? 1 : 0) << "step " << i;
        EXPECT_EQ(z.stays - z0.stays, now && was ? 1 : 0) << "step " << i;
        EXPECT_EQ(z.exits - z0.exits, !now && was ? 1 : 0) << "step " << i;
        // The mover is compared with the zone's differences, so both sides must hear the same kind
        // of event in the same step.
        EXPECT_EQ(m.enters - m0.enters, z.enters - z0.enters) << "step " << i;
        EXPECT_EQ(m.stays - m0.stays, z.stays - z0.stays) << "step " << i;
        EXPECT_EQ(m.exits - m0.exits, z.exits - z0.exits) << "step " << i;
        was = now;
    }
    // The count includes the step that raised enter, so a single pass through the zone gives one
    // stay fewer than this number.
    return overlapSteps;
}

TEST(Triggers, FallingBodyEntersStaysAndExitsOnce) {
    PhysicsHarness h;
    GameObject* zone = MakeBox(h, "Zone", Vec3(0, 5, 0), Vec3(4, 1, 4), true);
    auto* zoneRec = zone->AddComponent<TriggerRecorder>();
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(0.1f, 8.03f, 0.2f), 0.25f);
    auto* ballRec = ball->gameObject().AddComponent<TriggerRecorder>();

    // The zone is 1 thick and the ball's radius is 0.25, so they overlap while the centre is
    // within 0.5 + 0.25 = 0.75 of y = 5. Height alone decides it because x and z stay well inside
    // the 4 by 4 footprint.
    const int overlapSteps = RunThrough(
        h, *zoneRec, *ballRec,
        [&] { return std::fabs(ball->transform().position().y - 5.0f) < 0.75f; }, 150);

    // Without a real overlap the step-by-step checks could all pass with no event raised, so this
    // makes sure that the ball spent several steps inside.
    EXPECT_GT(overlapSteps, 5);
    EXPECT_EQ(zoneRec->enters, 1);
    EXPECT_EQ(zoneRec->stays, overlapSteps - 1);
    EXPECT_EQ(zoneRec->exits, 1);
    EXPECT_EQ(ballRec->enters, 1);
    EXPECT_EQ(ballRec->exits, 1);
    EXPECT_EQ(zoneRec->log.front(), "enter Ball");
    EXPECT_EQ(zoneRec->log.back(), "exit Ball");
    EXPECT_EQ(ballRec->log.front(), "enter Zone");
    EXPECT_LT(ball->transform().position().y, 0.0f);  // it fell on through
}

// A body asleep inside a trigger keeps raising stay, whatever the two shapes: Bullet's
// box and sphere pairs make no contact for two sleepers, and a trigger always sleeps.
TEST(Triggers, ASleepingBodyInATriggerKeepsStaying) {
    for (bool boxBody : {true, false})
        for (bool boxZone : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << (boxBody ? "box" : "ball") << " in a " << (boxZone ? "box" : "sphere"));
            PhysicsHarness h;
            // With no gravity the body stays at the centre of the zone, so no exit can come from
            // it drifting out.
            h.world().SetGravity(Vec3(0));
            GameObject* zone = h.Create("Zone");
            if (boxZone)
                zone->AddComponent<BoxCollider>(Vec3(4, 4, 4))->SetTrigger(true);
            else
                zone->AddComponent<SphereCollider>(2.0f)->SetTrigger(true);
            auto* rec = zone->AddComponent<TriggerRecorder>();
            GameObject* o = h.Create("Body");
            if (boxBody)
                o->AddComponent<BoxCollider>(Vec3(1, 1, 1));
            else
                o->AddComponent<SphereCollider>(0.5f);
            auto* body = o->AddComponent<Rigidbody>(1.0f);
            // The first step raises enter. The pair has to exist before the body is put to sleep,
            // or the test would be about entering while asleep.
            h.Step(2);
            ASSERT_EQ(rec->enters, 1);
            body->Sleep();
            const int stays = rec->stays;
            h.Step(20);
            // If something had woken the body, the 20 stays would come from an awake pair and
            // would prove nothing about sleepers.
            EXPECT_TRUE(body->IsSleeping());
            EXPECT_EQ(rec->stays, stays + 20);
            EXPECT_EQ(rec->exits, 0);
        }
}

TEST(Triggers, SlidingBodyEntersStaysAndExitsOnce) {
    PhysicsHarness h;
    GameObject* zone = MakeBox(h, "Zone", Vec3(0, 0, 0), Vec3(2, 2, 2), true);
    auto* zoneRec = zone->AddComponent<TriggerRecorder>();
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(-4.02f, 0, 0), 0.25f);
    // Without gravity the ball keeps to the x axis through the middle of the zone, so x alone
    // decides the overlap.
    ball->SetUseGravity(false);
    ball->SetVelocity(Vec3(3, 0, 0));
    auto* ballRec = ball->gameObject().AddComponent<TriggerRecorder>();

    // The limit is the zone's half width 1 plus the radius 0.25. At speed 3 a step covers 0.06,
    // and the positions inside span 2.4, which is 40 intervals and so 41 steps.
    const int overlapSteps = RunThrough(
        h, *zoneRec, *ballRec, [&] { return std::fabs(ball->transform().position().x) < 1.25f; },
        150);

    EXPECT_EQ(overlapSteps, 41);  // x from -1.19 to 1.21 in steps of 0.06
    EXPECT_EQ(zoneRec->enters, 1);
    EXPECT_EQ(zoneRec->stays, overlapSteps - 1);
    EXPECT_EQ(zoneRec->exits, 1);
}

TEST(Triggers, KinematicBodyMovedByMovePositionTriggers) {
    PhysicsHarness h;
    auto* zoneRec =
        MakeBox(h, "Zone", Vec3(0, 0, 0), Vec3(2, 2, 2), true)->AddComponent<TriggerRecorder>();
    Rigidbody* mover = MakeBall(h, "Mover", Vec3(-3, 0, 0));
    mover->SetKinematic(true);
    for (int i = 0; i < 30; ++i) {
        // The target is set before each step, which then carries the body there. Target k is -3.01
        // + 0.2k, so k = 9 gives -1.21 and k = 21 gives 1.19: 13 steps inside. The neighbours,
        // -1.41 and 1.39, are well clear of the limit, so rounding cannot change the count.
        mover->MovePosition(Vec3(-3.01f + 0.2f * static_cast<float>(i + 1), 0, 0));
        h.Step();
    }
    EXPECT_NEAR(mover->transform().position().x, 2.99f, 1e-4f);
    EXPECT_EQ(zoneRec->enters, 1);
    EXPECT_EQ(zoneRec->exits, 1);
    EXPECT_EQ(zoneRec->stays, 13 - 1);  // x within (-1.25, 1.25): -1.21 to 1.19
}

TEST(Triggers, DisabledOrInactiveTriggerRaisesNothing) {
    PhysicsHarness h;
    GameObject* off = MakeBox(h, "Off", Vec3(0, 5, 0), Vec3(4, 1, 4), true);
    auto* offRec = off->AddComponent<TriggerRecorder>();
    // Two ways of switching a trigger off are covered: here the collider component alone is
    // disabled, while the second zone's whole object is made inactive.
    off->GetComponent<BoxCollider>()->SetEnabled(false);
    GameObject* hidden = MakeBox(h, "Hidden", Vec3(0, 3, 0), Vec3(4, 1, 4), true);
    auto* hiddenRec = hidden->AddComponent<TriggerRecorder>();
    hidden->SetActive(false);
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(0, 8, 0));
    auto* ballRec = ball->gameObject().AddComponent<TriggerRecorder>();

    h.Step(100);
    // The ball must have dropped past both zones, or the zero counts below would mean nothing.
    EXPECT_LT(ball->transform().position().y, 0.0f);
    EXPECT_EQ(offRec->total(), 0);
    EXPECT_EQ(hiddenRec->total(), 0);
    EXPECT_EQ(ballRec->total(), 0);
    EXPECT_EQ(h.world().triggerPairCount(), 0u);
}

TEST(Triggers, DisabledBehaviourStillHearsEvents) {
    // As in the engine the game was made for: trigger events reach disabled behaviours.
    PhysicsHarness h;
    GameObject* zone = MakeBox(h, "Zone", Vec3(0, 5, 0), Vec3(4, 1, 4), true);
    auto* rec = zone->AddComponent<TriggerRecorder>();
    // This disables the listening behaviour and leaves the zone's collider enabled, so the overlap
    // itself is still detected.
    rec->SetEnabled(false);
    MakeBall(h, "Ball", Vec3(0, 8, 0));
    h.Step(100);
    EXPECT_EQ(rec->enters, 1);
    EXPECT_EQ(rec->exits, 1);
}

TEST(Triggers, DisablingMidOverlapRaisesExitAtOnceAndNothingMore) {
    PhysicsHarness h;
    GameObject* zone = MakeBox(h, "Zone", Vec3(0, 0, 0), Vec3(2, 2, 2), true);
    auto* zoneRec = zone->AddComponent<TriggerRecorder>();
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(0, 0, 0));
    ball->SetUseGravity(false);
    auto* ballRec = ball->gameObject().AddComponent<TriggerRecorder>();
    // Three steps give one enter and two stays, the baseline for the totals below.
    h.Step(3);
    ASSERT_EQ(zoneRec->enters, 1);
    ASSERT_EQ(zoneRec->stays, 2);

    auto* box = zone->GetComponent<BoxCollider>();
    box->SetEnabled(false);  // exit now, to both sides (both objects are active)
    EXPECT_EQ(zoneRec->exits, 1);
    EXPECT_EQ(ballRec->exits, 1);
    h.Step(5);
    // One enter, two stays and the exit make 4. The five steps after disabling must add neither a
    // stay nor a second exit.
    EXPECT_EQ(zoneRec->total(), 4);
    EXPECT_EQ(ballRec->total(), 4);

    box->SetEnabled(true);  // still overlapping: a new enter on the next step
    h.Step();
    EXPECT_EQ(zoneRec->enters, 2);
    EXPECT_EQ(ballRec->enters, 2);
}

TEST(Triggers, HidingTheTriggerObjectTellsOnlyTheOtherSide) {
    PhysicsHarness h;
    GameObject* zone = MakeBox(h, "Pickup", Vec3(0, 0, 0), Vec3(2, 2, 2), true);
    auto* zoneRec = zone->AddComponent<TriggerRecorder>();
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(0, 0, 0));
    ball->SetUseGravity(false);
    auto* ballRec = ball->gameObject().AddComponent<TriggerRecorder>();
    // The pickup hides itself when touched, as the game's pickups do.
    zoneRec->onEnter = [zone](Collider&) { zone->SetActive(false); };
    // The callback runs inside the step, between telling the zone and telling the ball, so the
    // world has to cope with a pair that ends while its enter is still being delivered.
    h.Step(3);
    EXPECT_EQ(zoneRec->enters, 1);
    EXPECT_EQ(zoneRec->exits, 0);  // its object went inactive first
    // The pair ended before the ball heard enter: it hears neither.
    EXPECT_EQ(ballRec->total(), 0);
    EXPECT_EQ(h.world().triggerPairCount(), 0u);
}

TEST(Triggers, LayerMatrixDecidesWhatTriggers) {
    PhysicsHarness h;
    auto* zoneRec =
        MakeBox(h, "Zone", Vec3(0, 5, 0), Vec3(4, 1, 4), true, 8)->AddComponent<TriggerRecorder>();
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(0, 8, 0));
    ball->gameObject().layer = 9;
    h.world().IgnoreLayerCollision(8, 9);
    // The layers were given as 8, 9 and are asked for as 9, 8: the setting holds in both orders,
    // and the static query sees what was set through the world.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    h.Step(100);
    EXPECT_EQ(zoneRec->total(), 0);

    h.world().IgnoreLayerCollision(8, 9, false);
    // Position and velocity are both reset. Moving the ball alone would keep the speed gained in
    // the first fall, and the second drop would not repeat the first.
    ball->SetPosition(Vec3(0, 8, 0));
    ball->SetVelocity(Vec3(0));
    h.Step(100);
    EXPECT_EQ(zoneRec->enters, 1);
    EXPECT_EQ(zoneRec->exits, 1);
}

TEST(Triggers, ChangingTheLayerAtRunTimeRefilesTheBody) {
    PhysicsHarness h;
    h.world().IgnoreLayerCollision(8, 9);
    auto* zoneRec =
        MakeBox(h, "Zone", Vec3(0, 0, 0), Vec3(2, 2, 2), true, 8)->AddComponent<TriggerRecorder>();
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(0, 0, 0));
    ball->SetUseGravity(false);
    // The ball never moves in this test, so each event below can come only from a change of layer.
    ball->gameObject().layer = 9;
    h.Step(3);
    EXPECT_EQ(zoneRec->total(), 0);
    ball->gameObject().layer = 0;
    // The first step after the change raises enter and the second raises stay, with no need to
    // move the ball or recreate it.
    h.Step(2);
    EXPECT_EQ(zoneRec->enters, 1);
    EXPECT_EQ(zoneRec->stays, 1);
    ball->gameObject().layer = 9;
    // Going back to an ignored layer ends the pair on the next step, with an exit, although the
    // shapes still overlap.
    h.Step();
    EXPECT_EQ(zoneRec->exits, 1);
}

// All three boxes share a centre and none has a Rigidbody. Neither a solid nor another trigger
// pairs with the zone when no body is involved.
TEST(Triggers, StaticCollidersNeverPair) {
    PhysicsHarness h;
    auto* zoneRec =
        MakeBox(h, "Zone", Vec3(0, 0, 0), Vec3(4, 4, 4), true)->AddComponent<TriggerRecorder>();
    MakeBox(h, "Wall", Vec3(0, 0, 0), Vec3(1, 1, 1));
    MakeBox(h, "OtherZone", Vec3(0, 0, 0), Vec3(1, 1, 1), true);
    h.Step(5);
    EXPECT_EQ(zoneRec->total(), 0);
}

TEST(Triggers, EachColliderOfABodyPairsOnItsOwnAndTheBodyObjectHearsIt) {
    PhysicsHarness h;
    auto* zoneRec =
        MakeBox(h, "Zone", Vec3(0, 0, 0), Vec3(2, 2, 2), true)->AddComponent<TriggerRecorder>();
    GameObject* car = h.Create("Car");
    car->transform().SetPosition(Vec3(-3, 0, 0));
    auto* carRec = car->AddComponent<TriggerRecorder>();
    GameObject* front = h.Create("Front", car);
    front->transform().SetLocalPosition(Vec3(1, 0, 0));
    front->AddComponent<BoxCollider>(Vec3(0.5f));
    auto* frontRec = front->AddComponent<TriggerRecorder>();
    GameObject* back = h.Create("Back", car);
    back->transform().SetLocalPosition(Vec3(-1, 0, 0));
    back->AddComponent<BoxCollider>(Vec3(0.5f));
    // The body is added after the child colliders, so it has to take in the ones already beneath
    // it.
    auto* body = car->AddComponent<Rigidbody>(10.0f);
    body->SetUseGravity(false);
    body->SetVelocity(Vec3(1, 0, 0));

    h.Step(50);  // the car moves to x = -2: only Front (at -1, reaching -0.75) is inside
    EXPECT_NEAR(car->transform().position().x, -2.0f, 1e-3f);
    EXPECT_EQ(zoneRec->log.front(), "enter Front");
    EXPECT_EQ(zoneRec->enters, 1);
    EXPECT_EQ(frontRec->enters, 1);
    // The car has no collider of its own. It hears the event as the body's object, while the
    // zone's log names the collider's object, Front.
    EXPECT_EQ(carRec->enters, 1);
    EXPECT_EQ(carRec->log.front(), "enter Zone");
    h.Step(100);  // x = 0: both inside
    // Front now spans 0.75 to 1.25 and Back -1.25 to -0.75, so both still reach into the zone's -1
    // to 1. Back's arrival is a second enter even though Front never left.
    EXPECT_EQ(zoneRec->enters, 2);
    EXPECT_EQ(carRec->enters, 2);
    EXPECT_EQ(zoneRec->log[static_cast<std::size_t>(zoneRec->total() - 1)].substr(0, 4), "stay");
}

TEST(Triggers, TriggerRidingABodyFollowsItAndPairsWithStaticSolids) {
    PhysicsHarness h;
    GameObject* wall = MakeBox(h, "Wall", Vec3(5.05f, 0, 0), Vec3(1, 1, 1));
    auto* wallRec = wall->AddComponent<TriggerRecorder>();
    GameObject* car = h.Create("Car");
    auto* body = car->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    // The body exists before the sensor here, the reverse of the previous test, so a collider
    // added under a live body has to join it.
    GameObject* sensor = h.Create("Sensor", car);
    sensor->transform().SetLocalPosition(Vec3(2, 0, 0));
    sensor->AddComponent<SphereCollider>(0.5f)->SetTrigger(true);
    auto* carRec = car->AddComponent<TriggerRecorder>();
    body->SetVelocity(Vec3(1, 0, 0));
    // The sensor's far side reaches the wall (x 4.55) when the car is past x = 2.05.
    h.Step(102);
    EXPECT_EQ(wallRec->total(), 0);
    h.Step(1);
    EXPECT_EQ(wallRec->enters, 1);
    EXPECT_EQ(carRec->enters, 1);
    EXPECT_EQ(wallRec->log.front(), "enter Sensor");
    EXPECT_EQ(carRec->log.front(), "enter Wall");
}

TEST(Triggers, TwoTriggersPairWhenOneRidesABody) {
    PhysicsHarness h;
    auto* zoneRec =
        MakeBox(h, "Zone", Vec3(0, 0, 0), Vec3(2, 2, 2), true)->AddComponent<TriggerRecorder>();
    GameObject* probe = h.Create("Probe");
    probe->AddComponent<SphereCollider>(0.5f)->SetTrigger(true);
    auto* body = probe->AddComponent<Rigidbody>();
    // Kinematic keeps the probe in place without switching gravity off. Having a body at all is
    // what lets two triggers pair, since two without one raise nothing.
    body->SetKinematic(true);
    h.Step(2);
    EXPECT_EQ(zoneRec->enters, 1);
    EXPECT_EQ(zoneRec->stays, 1);
}

TEST(Triggers, ExitOfOneAndEnterOfAnotherInTheSameStep) {
    PhysicsHarness h;
    auto* a = MakeBox(h, "A", Vec3(0, 0, 0), Vec3(2, 2, 2), true)->AddComponent<TriggerRecorder>();
    auto* b = MakeBox(h, "B", Vec3(10, 0, 0), Vec3(2, 2, 2), true)->AddComponent<TriggerRecorder>();
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(0, 0, 0));
    ball->SetUseGravity(false);
    auto* rec = ball->gameObject().AddComponent<TriggerRecorder>();
    h.Step(2);
    ball->SetPosition(Vec3(10, 0, 0));  // a teleport from one to the other
    // One step has to notice both the lost overlap and the new one. The log below also fixes their
    // order: the exit from A is heard before the enter of B.
    h.Step();
    EXPECT_EQ(a->exits, 1);
    EXPECT_EQ(b->enters, 1);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter A", "stay A", "exit A", "enter B"}));
}

}  // namespace
}  // namespace rb
