// Colliders and bodies that go away: destroyed mid-overlap, unloaded with their scene,
// worlds made after their components or destroyed before them. Run under ASan.

#include <gtest/gtest.h>

#include "platform/physics/physics_test_support.h"

namespace rb {
namespace {

using physics_test::MakeBall;
using physics_test::MakeBox;
using physics_test::TriggerRecorder;

// A ball held still inside a static trigger, with a recorder on each side. The three steps in the
// constructor produce one enter and two stays, so a test starts from a total of 3 and counts on
// from there.
struct Overlap {
    PhysicsHarness h;
    GameObject* zone;
    TriggerRecorder* zoneRec;
    Rigidbody* ball;
    TriggerRecorder* ballRec;
    Overlap() {
        zone = MakeBox(h, "Zone", Vec3(0), Vec3(2), true);
        zoneRec = zone->AddComponent<TriggerRecorder>();
        ball = MakeBall(h, "Ball", Vec3(0));
        // Without gravity the ball stays in the middle of the zone, so an exit comes from what a
        // test destroys and not from the ball falling out.
        ball->SetUseGravity(false);
        ballRec = ball->gameObject().AddComponent<TriggerRecorder>();
        h.Step(3);
    }
};

TEST(Lifetime, BodyDestroyedMidOverlapRaisesExitAndLeavesNothingBehind) {
    Overlap o;
    ASSERT_EQ(o.zoneRec->enters, 1);
    ASSERT_EQ(o.h.world().bulletObjectCount(), 2u);
    Destroy(&o.ball->gameObject());  // outside a frame: at once
    EXPECT_EQ(o.zoneRec->exits, 1);
    // The recorder reads the other object's name while handling the exit, so the exit has to be
    // raised while the ball can still be used.
    EXPECT_EQ(o.zoneRec->log.back(), "exit Ball");
    EXPECT_EQ(o.h.world().bulletObjectCount(), 1u);
    EXPECT_EQ(o.h.world().bodyCount(), 0u);
    EXPECT_EQ(o.h.world().colliderCount(), 1u);
    EXPECT_EQ(o.h.world().triggerPairCount(), 0u);
    o.h.Step(5);
    // One enter, two stays and one exit: the five further steps must add nothing for a pair that
    // is gone.
    EXPECT_EQ(o.zoneRec->total(), 4);
}

TEST(Lifetime, TriggerDestroyedMidOverlapTellsTheBody) {
    Overlap o;
    // The reverse case: the static side goes, and the exit has to reach the recorder on the
    // surviving ball.
    Destroy(o.zone);
    EXPECT_EQ(o.ballRec->exits, 1);
    EXPECT_EQ(o.ballRec->log.back(), "exit Zone");
    o.h.Step(5);
    EXPECT_EQ(o.ballRec->total(), 4);
    EXPECT_EQ(o.h.world().bulletObjectCount(), 1u);
}

TEST(Lifetime, DestroyedFromAHandlerGoesAtTheEndOfTheFrame) {
    Overlap o;
    // Destroy called from inside a step is put off to the end of the frame, so the collider
    // reference handed to the handlers stays valid for the rest of the step.
    o.zoneRec->onStay = [](Collider& other) { Destroy(&other.gameObject()); };
    o.h.Step();
    // The stay that destroyed it, then the exit when the frame ended.
    EXPECT_EQ(o.zoneRec->stays, 3);
    EXPECT_EQ(o.zoneRec->exits, 1);
    EXPECT_EQ(o.h.world().bodyCount(), 0u);
    o.h.Step(3);
    // One enter, three stays and one exit, with nothing from the three later steps.
    EXPECT_EQ(o.zoneRec->total(), 5);
}

TEST(Lifetime, HandlerThatDestroysBothObjects) {
    Overlap o;
    GameObject* zone = o.zone;
    // The handler destroys the object that holds the very recorder it is called from, which works
    // because the removal waits for the end of the frame. Afterwards the test reads only the
    // world's counts, as both recorders are gone.
    o.zoneRec->onStay = [zone](Collider& other) {
        Destroy(&other.gameObject());
        Destroy(zone);
    };
    o.h.Step(3);
    EXPECT_EQ(o.h.world().bulletObjectCount(), 0u);
    EXPECT_EQ(o.h.world().colliderCount(), 0u);
}

TEST(Lifetime, RemovingOnlyTheBodyEndsThePairAtTheNextStep) {
    Overlap o;
    Destroy(o.ball);  // the sphere stays, now static: static pairs never trigger
    // Removing the component leaves the sphere collider in place, so nothing is raised yet; the
    // next step finds the pair no longer valid and ends it.
    EXPECT_EQ(o.zoneRec->exits, 0);
    o.h.Step();
    EXPECT_EQ(o.zoneRec->exits, 1);
    EXPECT_EQ(o.h.world().bodyCount(), 0u);
    EXPECT_EQ(o.h.world().colliderCount(), 2u);
}

TEST(Lifetime, SceneUnloadDropsEveryBodyQuietly) {
    PhysicsHarness h;
    int heard = 0, collisions = 0;
    GameObject* zone = MakeBox(h, "Zone", Vec3(0, 1, 0), Vec3(4), true);
    zone->AddComponent<TriggerRecorder>()->onExit = [&](Collider&) { ++heard; };
    MakeBox(h, "Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(0, 1, 0));
    ball->onCollisionExit.push_back([&](const Collision&) { ++collisions; });
    GameObject* child = h.Create("Child", &ball->gameObject());
    child->AddComponent<BoxCollider>(Vec3(0.2f))->SetTrigger(true);
    // The ball drops 0.75 m onto the ground within this second and stays inside the zone, giving a
    // trigger pair and a collision pair at once.
    h.Step(50);
    // Without live pairs the silence checked after the reload would prove nothing, so the test
    // stops here if there are none.
    ASSERT_GT(h.world().triggerPairCount(), 0u);
    ASSERT_GT(h.world().collisionPairCount(), 0u);

    h.Reload();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(collisions, 0);
    EXPECT_EQ(h.world().bodyCount(), 0u);
    EXPECT_EQ(h.world().colliderCount(), 0u);
    EXPECT_EQ(h.world().bulletObjectCount(), 0u);
    EXPECT_EQ(h.world().triggerPairCount(), 0u);
    EXPECT_EQ(h.world().collisionPairCount(), 0u);
    // Stepping the emptied world would reveal anything it still held from the old scene.
    h.Step(5);

    // The new scene simulates as usual.
    Rigidbody* again = MakeBall(h, "Ball", Vec3(0, 5, 0));
    h.Step(10);
    EXPECT_LT(again->transform().position().y, 5.0f);
}

TEST(Lifetime, PersistentObjectsKeepTheirCollidersAcrossLoads) {
    PhysicsHarness h;
    GameObject* keeper = MakeBox(h, "Keeper", Vec3(0, 0, 5), Vec3(1));
    h.engine().DontDestroyOnLoad(*keeper);
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(0, 0, 5), 0.2f);
    // Parented to the persistent object, the ball survives the load with it, while the zone and
    // its recorder do not; rec must not be used after the reload.
    ball->gameObject().SetParent(keeper, true);
    ball->SetKinematic(true);
    auto* rec = MakeBox(h, "Zone", Vec3(0, 0, 5), Vec3(2), true)->AddComponent<TriggerRecorder>();
    h.Step(2);
    ASSERT_EQ(rec->enters, 1);
    h.Reload();
    EXPECT_EQ(h.world().colliderCount(), 2u);
    EXPECT_EQ(h.world().bodyCount(), 1u);
    RaycastHit hit;
    // The keeper's near face is at z = 4.5 and the ball inside it begins at 4.8, so the keeper is
    // the first hit.
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit, kInfinity, kAllLayers));
    EXPECT_EQ(hit.gameObject(), keeper);
    h.Step(3);
}

TEST(Lifetime, WorldMadeLaterAdoptsLiveComponentsAndOneDestroyedFirstLetsGo) {
    // A bare engine instead of the harness, because the test needs a time in which no physics
    // world exists.
    Engine engine;
    engine.RegisterScene("S", [](Scene& s) {
        GameObject* ground = s.CreateObject("Ground");
        ground->transform().SetPosition(Vec3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>(Vec3(10, 1, 10));
        GameObject* ball = s.CreateObject("Ball");
        ball->transform().SetPosition(Vec3(0, 3, 0));
        ball->AddComponent<SphereCollider>(0.5f);
        ball->AddComponent<Rigidbody>();
    });
    engine.LoadScene(0);
    GameObject* ball = engine.activeScene()->Find("Ball");
    EXPECT_EQ(Physics::world(), nullptr);
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0)));
    engine.RunFrame(0.02f);  // no world: nothing moves
    EXPECT_EQ(ball->transform().position().y, 3.0f);
    {
        // The inner scope ends this world while the scene's components live on. It has to find the
        // colliders and the body made before it, and release them when it goes.
        PhysicsWorld world(engine);
        EXPECT_EQ(Physics::world(), &world);
        EXPECT_EQ(world.colliderCount(), 2u);
        EXPECT_EQ(world.bodyCount(), 1u);
        for (int i = 0; i < 100; ++i) engine.RunFrame(0.02f);
        EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    }
    EXPECT_FALSE(ball->GetComponent<SphereCollider>()->inWorld());
    EXPECT_FALSE(ball->GetComponent<Rigidbody>()->inWorld());
    engine.RunFrame(0.02f);
    Destroy(ball);  // leaving no world behind is fine
    PhysicsWorld second(engine);
    // With the ball destroyed between the worlds, the second one finds the ground's collider
    // alone.
    EXPECT_EQ(second.colliderCount(), 1u);
}

TEST(Lifetime, CollisionListenerThatDestroysItsBody) {
    PhysicsHarness h;
    MakeBox(h, "Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(0, 1, 0));
    GameObject* object = &ball->gameObject();
    int hits = 0;
    ball->onCollisionEnter.push_back([&hits, object](const Collision&) {
        ++hits;
        Destroy(object);
    });
    // This second listener still runs for the same impact, since the first one's Destroy waits for
    // the end of the frame. That makes exactly 2 hits; the body is gone before another enter could
    // be raised.
    ball->onCollisionEnter.push_back([&hits](const Collision&) { ++hits; });
    h.Step(100);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(h.world().bodyCount(), 0u);
}

}  // namespace
}  // namespace rb
