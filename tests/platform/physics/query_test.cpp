// Raycasts, sphere overlaps, layer masks, static colliders that move, and the wheel
// rays of Bullet's raycast vehicle over a trigger pad.

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "platform/physics/physics_test_support.h"
#include "platform/physics/vehicle_raycaster.h"

namespace rb {
namespace {

using physics_test::MakeBall;
using physics_test::MakeBox;
using physics_test::TriggerRecorder;

TEST(Queries, RaycastSkipsAMaskedLayerAndHitsTheOneBehind) {
    PhysicsHarness h;
    GameObject* nearBox = MakeBox(h, "Near", Vec3(0, 0, 5), Vec3(1), false, 8);
    GameObject* farBox = MakeBox(h, "Far", Vec3(0, 0, 10), Vec3(1), false, 9);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject(), nearBox);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    // The direction has length 2 on purpose: the distance still comes out in metres, 10 - 0.5 =
    // 9.5, so the ray is normalised first.
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 2), hit, kInfinity, ~LayerBit(8)));
    EXPECT_EQ(hit.gameObject(), farBox);
    EXPECT_EQ(hit.collider, farBox->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    // With the near box masked out, the far one at 9.5 m lies beyond the 7 m limit.
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit, 7.0f, ~LayerBit(8)));
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit, kInfinity, MakeLayerMask({3, 4})));
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, -1), hit));
    // A zero direction has no ray to follow and must report a miss.
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0), hit));
}

TEST(Queries, IgnoreRaycastLayerIsLeftOutByDefault) {
    PhysicsHarness h;
    MakeBox(h, "Hidden", Vec3(0, 0, 5), Vec3(1), false, kIgnoreRaycastLayer);
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1)));
    // The layer is left out by the default mask alone; naming all layers brings the box back.
    EXPECT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), kInfinity, kAllLayers));
}

TEST(Queries, TriggersAreSkippedUnlessAsked) {
    PhysicsHarness h;
    GameObject* zone = MakeBox(h, "Zone", Vec3(0, 0, 3), Vec3(1), true);
    GameObject* wall = MakeBox(h, "Wall", Vec3(0, 0, 6), Vec3(1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject(), wall);
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit, kInfinity, kDefaultRaycastLayers,
                                 QueryTriggers::Collide));
    EXPECT_EQ(hit.gameObject(), zone);

    auto all = Physics::RaycastAll(Vec3(0), Vec3(0, 0, 1), kInfinity, kDefaultRaycastLayers,
                                   QueryTriggers::Collide);
    // Hits come sorted from near to far, the zone's face at 2.5 m before the wall's at 5.5 m. The
    // default call on the last line leaves the trigger out and finds one.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject(), zone);
    EXPECT_EQ(all[1].gameObject(), wall);
    EXPECT_NEAR(all[1].distance, 5.5f, 1e-4f);
    EXPECT_EQ(Physics::RaycastAll(Vec3(0), Vec3(0, 0, 1)).size(), 1u);
}

TEST(Queries, DisabledAndInactiveCollidersAreNotHit) {
    PhysicsHarness h;
    GameObject* a = MakeBox(h, "A", Vec3(0, 0, 3), Vec3(1));
    GameObject* b = MakeBox(h, "B", Vec3(0, 0, 6), Vec3(1));
    // No step runs in this test, so switching a collider or its object off and on has to show in
    // the very next query.
    a->GetComponent<BoxCollider>()->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject(), b);
    b->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit));
    a->GetComponent<BoxCollider>()->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject(), a);
}

TEST(Queries, RaysTellABodysCollidersApartAndCanIgnoreTheBody) {
    PhysicsHarness h;
    GameObject* car = h.Create("Car");
    auto* body = car->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    GameObject* front = h.Create("Front", car);
    front->transform().SetLocalPosition(Vec3(0, 0, 2));
    front->AddComponent<BoxCollider>(Vec3(1));
    // Set after the collider was added, and different from the other child's layer: the masked ray
    // below must filter by the layer of each child collider, not by one layer for the whole body.
    front->layer = 10;
    GameObject* back = h.Create("Back", car);
    back->transform().SetLocalPosition(Vec3(0, 0, -2));
    back->AddComponent<BoxCollider>(Vec3(1));
    back->layer = 11;
    GameObject* wall = MakeBox(h, "Wall", Vec3(0, 0, -10), Vec3(1));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, 5), Vec3(0, 0, -1), hit));
    EXPECT_EQ(hit.gameObject(), front);
    EXPECT_EQ(hit.rigidbody, body);
    // With the front box masked out, the ray from z = 5 reaches the back box's near face at -1.5,
    // which is 6.5 m away.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, 5), Vec3(0, 0, -1), hit, kInfinity, ~LayerBit(10)));
    EXPECT_EQ(hit.gameObject(), back);
    EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);

    RaycastQuery q;
    q.origin = Vec3(0, 0, 5);
    q.direction = Vec3(0, 0, -1);
    // Ignoring the body drops both of its colliders at once, whatever their layers, so the ray
    // goes on to the wall.
    q.ignoreBody = body;
    ASSERT_TRUE(Physics::Raycast(q, hit));
    EXPECT_EQ(hit.gameObject(), wall);
}

TEST(Queries, OverlapSphereFindsCollidersWithinItByMask) {
    PhysicsHarness h;
    GameObject* a = MakeBox(h, "A", Vec3(2, 0, 0), Vec3(1), false, 8);
    GameObject* b = MakeBox(h, "B", Vec3(-2, 0, 0), Vec3(1), false, 9);
    GameObject* zone = MakeBox(h, "Zone", Vec3(0, 2, 0), Vec3(1), true, 8);
    MakeBox(h, "Far", Vec3(10, 0, 0), Vec3(1));
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(0, -2, 0), 0.5f);
    ball->SetUseGravity(false);

    // The nearest points of A, B, the zone and the ball all lie 1.5 m from the origin, so a radius
    // of 1.8 reaches each of them. The trigger is left out by default and Far is out of range. The
    // results are expected in the order of creation.
    auto found = Physics::OverlapSphere(Vec3(0), 1.8f);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(&found[0]->gameObject(), a);
    EXPECT_EQ(&found[1]->gameObject(), b);
    EXPECT_EQ(&found[2]->gameObject(), &ball->gameObject());

    found = Physics::OverlapSphere(Vec3(0), 1.8f, LayerBit(8));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->gameObject(), a);
    found = Physics::OverlapSphere(Vec3(0), 1.8f, LayerBit(8), QueryTriggers::Collide);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(&found[1]->gameObject(), zone);

    // The 1.5 m gap lies between these two radii, so the test is against the colliders' surfaces
    // and not their centres, which are 2 m away.
    EXPECT_FALSE(Physics::CheckSphere(Vec3(0), 1.4f));
    EXPECT_TRUE(Physics::CheckSphere(Vec3(0), 1.6f));
    EXPECT_FALSE(Physics::CheckSphere(Vec3(5, 5, 5), 1.0f));
}

TEST(Queries, StaticColliderFollowsItsMovedTransform) {
    PhysicsHarness h;
    GameObject* holder = h.Create("Holder");
    GameObject* box = MakeBox(h, "Box", Vec3(0), Vec3(1));
    box->SetParent(holder);
    RaycastHit hit;
    // Casts straight down at the given x and leaves the result in the shared hit, which the checks
    // after each call read.
    auto hits = [&](float x) { return Physics::Raycast(Vec3(x, 10, 0), Vec3(0, -1, 0), hit); };
    ASSERT_TRUE(hits(0));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);

    box->transform().SetPosition(Vec3(10, 0, 0));
    h.Step();  // picked up at the step
    EXPECT_FALSE(hits(0));
    ASSERT_TRUE(hits(10));
    EXPECT_EQ(hit.gameObject(), box);

    holder->transform().SetPosition(Vec3(0, 3, 0));  // the parent moves it too
    Physics::SyncTransforms();                       // or at once
    ASSERT_TRUE(hits(10));
    // The box sits at (10, 0, 0) within its holder, so raising the holder by 3 puts its top at 3 +
    // 0.5.
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-4f);

    box->transform().SetLocalScale(Vec3(1, 4, 1));  // a new size rebuilds the shape
    h.Step();
    ASSERT_TRUE(hits(10));
    // The centre stays at y = 3 and the half height grows from 0.5 to 2, so the top is at 5.
    EXPECT_NEAR(hit.point.y, 5.0f, 1e-4f);

    // Still for a few steps, then moved from two levels up: a collider passed over
    // while it stood still is placed again once anything above it moves.
    GameObject* top = h.Create("Top");
    holder->SetParent(top);
    h.Step(3);
    top->transform().SetPosition(Vec3(0, -2, 0));
    h.Step();
    ASSERT_TRUE(hits(10));
    // Lowering the topmost parent by 2 puts the box's centre at 1 and its top at 1 + 2 = 3.
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-4f);
    top->transform().SetPosition(Vec3(0));
    h.Step();

    // A body resting on a static box follows nothing, but falls when the box leaves.
    box->transform().SetLocalScale(Vec3(1));
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(10, 4, 0));
    h.Step(50);
    // The box is back at centre height 3 with its original size, so its top is 3.5 and the ball's
    // radius of 0.25 makes 3.75.
    EXPECT_NEAR(ball->transform().position().y, 3.75f, 0.02f);
}

TEST(Queries, MeshColliderIsHitOnBothFaces) {
    PhysicsHarness h;
    GameObject* floor = h.Create("Floor");
    floor->transform().SetPosition(Vec3(0, 1, 0));
    // A flat square of two triangles wound so that their front faces point up; the ray from below
    // therefore meets the back faces. In both cases the reported normal points towards the side
    // the ray came from.
    auto* mesh = floor->AddComponent<MeshCollider>(
        std::vector<Vec3>{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
        std::vector<int>{0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(1, 5, 1), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast(Vec3(1, -5, 1), Vec3(0, 1, 0), hit));
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);

    Rigidbody* ball = MakeBall(h, "Ball", Vec3(0, 3, 0), 0.5f);
    h.Step(100);
    EXPECT_NEAR(ball->transform().position().y, 1.5f, 0.02f);

    // Indices 1 and 2 point past the single vertex, so the mesh is rejected as a whole. The old
    // shape goes too: the ray that hit the floor at the start now finds nothing.
    mesh->SetMesh({{0, 0, 0}}, {0, 1, 2});  // bad data: refused, no shape
    EXPECT_TRUE(mesh->indices().empty());
    EXPECT_FALSE(Physics::Raycast(Vec3(1, 5, 1), Vec3(0, -1, 0), hit));
}

// --- the wheel-ray trap ------------------------------------------------------------

struct JeepRig {
    GameObject* object = nullptr;
    Rigidbody* chassis = nullptr;
    std::unique_ptr<btVehicleRaycaster> caster;
    // Declared after the caster so that it is destroyed first: the vehicle keeps a plain pointer
    // to the caster. The object and the chassis belong to the harness's scene.
    std::unique_ptr<btRaycastVehicle> vehicle;
};

// A chassis with Bullet's raycast vehicle, four wheels, rolling forward along +z.
JeepRig MakeJeep(PhysicsHarness& h, bool ourRaycaster) {
    JeepRig j;
    j.object = h.Create("Jeep");
    j.object->tag = "Vehicle";
    j.object->transform().SetPosition(Vec3(0, 1.0f, 0));
    j.object->AddComponent<BoxCollider>(Vec3(2, 0.5f, 4));
    j.chassis = j.object->AddComponent<Rigidbody>(800.0f);
    // The vehicle pushes its chassis through impulses that do not wake a sleeping body, so a jeep
    // that dozed off while settling would never drive away.
    j.chassis->SetCanSleep(false);
    // No step has run yet, and the vehicle below needs the Bullet body at once, so pending changes
    // are applied here.
    h.world().Flush();
    btRigidBody* body = j.chassis->bulletBody();
    if (ourRaycaster)
        j.caster = std::make_unique<VehicleRaycaster>(h.world(), j.chassis);
    else
        j.caster = std::make_unique<btDefaultVehicleRaycaster>(&h.world().dynamicsWorld());
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = 20;
    tuning.m_suspensionDamping = 2.3f;
    tuning.m_suspensionCompression = 4.4f;
    tuning.m_maxSuspensionForce = 20000;
    j.vehicle = std::make_unique<btRaycastVehicle>(tuning, body, j.caster.get());
    // Axis indices for right, up and forward: x, y and z.
    j.vehicle->setCoordinateSystem(0, 1, 2);
    for (int i = 0; i < 4; ++i) {
        // Odd wheels sit at +x and even ones at -x, the first two in front: wheel 0 is at (-0.9,
        // -0.3, 1.5) and wheel 3 at (0.9, -0.3, -1.5). Each ray is as long as the suspension plus
        // the wheel radius, 0.5 + 0.4 = 0.9 m, so from a start height of 0.7 it reaches past the
        // ground at 0.
        const btVector3 at(i % 2 ? 0.9f : -0.9f, -0.3f, i < 2 ? 1.5f : -1.5f);
        btWheelInfo& w = j.vehicle->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.5f,
                                             0.4f, tuning, i < 2);
        w.m_frictionSlip = 2.0f;
    }
    // From here on each simulation step also updates the vehicle. The world stores only the
    // pointer, so RemoveJeep must run before the rig is destroyed.
    h.world().dynamicsWorld().addAction(j.vehicle.get());
    return j;
}

void RemoveJeep(PhysicsHarness& h, JeepRig& j) {
    // The rig is declared after the harness and dies before it; an action left registered would
    // point at a destroyed vehicle.
    h.world().dynamicsWorld().removeAction(j.vehicle.get());
}

// Drives the jeep over a tall trigger pad; returns the lowest chassis height seen
// while crossing it, relative to its settled height.
float CrossPad(PhysicsHarness& h, JeepRig& j, TriggerRecorder*& padRec, int& wheelsOffGround) {
    MakeBox(h, "Ground", Vec3(0, -0.5f, 20), Vec3(20, 1, 80));
    // The pad fills z from 17 to 23 and y from 0 to 2, so the wheel rays start inside the trigger
    // while the jeep crosses.
    GameObject* pad = MakeBox(h, "Pad", Vec3(0, 1, 20), Vec3(8, 2, 6), true);
    padRec = pad->AddComponent<TriggerRecorder>();
    h.Step(100);  // settle
    const float rest = j.object->transform().position().y;
    j.chassis->SetVelocity(Vec3(0, 0, 6));
    // Starts far above any real height. It would stay there if the jeep never reached the pad, and
    // the callers' lower bounds would pass, so the distance check after the loop is needed to give
    // the result a meaning.
    float lowest = 1e9f;
    wheelsOffGround = 0;
    for (int i = 0; i < 300; ++i) {
        for (int w = 0; w < 4; ++w) j.vehicle->applyEngineForce(100, w);
        h.Step();
        const float z = j.object->transform().position().z;
        // The window is the pad widened by 3 m on both sides, more than the chassis' half length
        // of 2, so it covers the whole time in which a wheel can be over the trigger.
        if (z > 14 && z < 26) {
            lowest = std::min(lowest, j.object->transform().position().y - rest);
            // Counts wheels per step, not wheels: one wheel in the air for three steps adds 3.
            for (int w = 0; w < 4; ++w)
                if (!j.vehicle->getWheelInfo(w).m_raycastInfo.m_isInContact) ++wheelsOffGround;
        }
    }
    // The 300 steps are 6 s, enough for 36 m at the starting 6 m/s.
    EXPECT_GT(j.object->transform().position().z, 30.0f);  // it drove across
    return lowest;
}

TEST(WheelRays, BulletsDefaultRaycasterDrivesOverATriggerPad) {
    PhysicsHarness h;
    JeepRig jeep = MakeJeep(h, false);
    TriggerRecorder* pad = nullptr;
    int off = 0;
    const float lowest = CrossPad(h, jeep, pad, off);
    // Rays that stopped at the trigger would find no ground, the suspension would stop pushing and
    // the chassis would sink, so a drop of 10 cm or a single wheel without contact counts as
    // failure.
    EXPECT_GT(lowest, -0.1f);
    EXPECT_EQ(off, 0);
    EXPECT_EQ(pad->enters, 1);  // the chassis did pass through the trigger
    EXPECT_EQ(pad->exits, 1);
    RemoveJeep(h, jeep);
}

TEST(WheelRays, OurVehicleRaycasterDrivesOverATriggerPad) {
    PhysicsHarness h;
    JeepRig jeep = MakeJeep(h, true);
    TriggerRecorder* pad = nullptr;
    int off = 0;
    const float lowest = CrossPad(h, jeep, pad, off);
    EXPECT_GT(lowest, -0.1f);
    EXPECT_EQ(off, 0);
    EXPECT_EQ(pad->enters, 1);
    // The cast is valid because MakeJeep was asked for our raycaster, which makes the caster a
    // VehicleRaycaster.
    const auto& caster = static_cast<const VehicleRaycaster&>(*jeep.caster);
    ASSERT_NE(caster.lastHit().collider, nullptr);
    EXPECT_EQ(caster.lastHit().gameObject()->name, "Ground");
    RemoveJeep(h, jeep);
}

TEST(WheelRays, ADownwardRayOverThePadHitsTheGround) {
    PhysicsHarness h;
    MakeBox(h, "Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    MakeBox(h, "Pad", Vec3(0, 1, 0), Vec3(8, 2, 6), true);
    Rigidbody* car = MakeBall(h, "Car", Vec3(0, 1, 0), 0.3f);
    car->SetKinematic(true);
    h.Step(2);
    // Bullet's own callback (group 1, mask all), as its vehicle uses it.
    btDefaultVehicleRaycaster bullet(&h.world().dynamicsWorld());
    btVehicleRaycaster::btVehicleRaycasterResult r;
    // The segment at x = 3 enters the pad's top at y = 2 before it reaches the ground at 0, so a
    // ray that minded the trigger would stop early. castRay returns the body it hit, or null for
    // none.
    void* hit = bullet.castRay(btVector3(3, 3, 0), btVector3(3, -1, 0), r);
    ASSERT_NE(hit, nullptr);
    EXPECT_NEAR(r.m_hitPointInWorld.y(), 0.0f, 1e-4f);
    // Physics::Raycast does the same by default.
    RaycastHit ours;
    ASSERT_TRUE(Physics::Raycast(Vec3(3, 3, 0), Vec3(0, -1, 0), ours));
    EXPECT_EQ(ours.gameObject()->name, "Ground");

    // The trap itself, for contrast: a trigger whose mask takes in group 1 swallows
    // Bullet's wheel ray, which then reports no ground at all.
    btCollisionObject* ghost = h.scene().Find("Pad")->GetComponent<BoxCollider>()->bulletObject();
    ASSERT_NE(ghost, nullptr);
    // Changes the filter directly in the broadphase entry, so the trigger now accepts rays of any
    // group.
    ghost->getBroadphaseHandle()->m_collisionFilterMask = -1;
    // The closest hit is now the trigger, which is no rigid body, and Bullet's caster reports a
    // miss instead of looking further along the ray.
    EXPECT_EQ(bullet.castRay(btVector3(3, 3, 0), btVector3(3, -1, 0), r), nullptr);
    // Puts the regular trigger mask back so that the changed filter does not outlive the contrast
    // check.
    ghost->getBroadphaseHandle()->m_collisionFilterMask = physics_groups::kTriggerMask;
}

// A pass of wheel rays inside one box tests only what one walk of the broadphase found
// in it; each ray must still hit what a full ray hits: ground, a box, a terrain, a body,
// never the trigger or the car itself. A ray that leaves the box is cast in full.
TEST(WheelRays, RaysOfAPassHitWhatFullRaysHit) {
    PhysicsHarness h;
    MakeBox(h, "Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    MakeBox(h, "Pad", Vec3(2, 1, 0), Vec3(3, 2, 3), true);
    MakeBox(h, "Kerb", Vec3(-2, 0.2f, 1), Vec3(1, 0.4f, 3));
    constexpr int n = 9;
    std::vector<float> heights(n * n);
    // Gives an uneven field that repeats 0, 0.2, 0.4, 0.1, 0.3, so neighbouring rays meet
    // different heights and slopes. The field reaches x = 8 and z = 10, past the pass box, so a
    // collider that is only partly inside is covered as well.
    for (int i = 0; i < n * n; ++i) heights[i] = 0.1f * static_cast<float>((i * 7) % 5);
    h.Create("Hill")->AddComponent<TerrainCollider>(n, n, heights, Vec2(1, 1), Vec3(0, 0, 2));
    Rigidbody* ball = MakeBall(h, "Ball", Vec3(-1, 0.5f, -2), 0.5f);
    Rigidbody* car = MakeBall(h, "Car", Vec3(0, 1.5f, 0), 0.6f);
    car->SetKinematic(true);
    h.Step(2);
    ball->Sleep();

    VehicleRaycaster caster(h.world(), car);
    // Holds every ray of the grid below: x and z stay at least half a metre inside, and y runs
    // from 2.5 to -0.5. That way the second cast of each pair is really answered from the pass.
    const Vec3 lo(-4, -1, -4), hi(4, 3, 6);
    int compared = 0, hits = 0;
    // Steps of 0.5 are exact in binary, so both loops hit their end values: 15 by 19 positions,
    // 285 rays.
    for (float x = -3.5f; x <= 3.5f; x += 0.5f)
        for (float z = -3.5f; z <= 5.5f; z += 0.5f) {
            const btVector3 from(x, 2.5f, z), to(x, -0.5f, z);
            btVehicleRaycaster::btVehicleRaycasterResult full, pass;
            // The previous round left its pass open, and the reference ray has to be cast without
            // one.
            caster.EndPass();
            void* fullHit = caster.castRay(from, to, full);
            // A copy, because the next castRay overwrites the caster's last hit.
            const RaycastHit fullLast = caster.lastHit();
            caster.BeginPass(lo, hi);
            void* passHit = caster.castRay(from, to, pass);
            SCOPED_TRACE(testing::Message() << "ray at " << x << ", " << z);
            ASSERT_EQ(passHit, fullHit);
            EXPECT_EQ(caster.lastHit().collider, fullLast.collider);
            ++compared;
            if (!fullHit) continue;
            ++hits;
            EXPECT_NE(fullLast.gameObject()->name, "Pad");
            EXPECT_NE(fullLast.gameObject()->name, "Car");
            // Compared exactly: the pass may narrow down which colliders are tested, but the hit
            // itself has to be computed the same way.
            EXPECT_EQ(pass.m_hitPointInWorld, full.m_hitPointInWorld);
            EXPECT_EQ(pass.m_distFraction, full.m_distFraction);
        }
    // Two misses also count as equal above, so this makes sure that the comparisons were made on
    // real hits. Each ray ends at -0.5, below the ground's top, and should find something.
    EXPECT_EQ(hits, compared) << "every ray meets the ground or what stands on it";

    // Past the box's edge: cast in full, so the ground far off is still found.
    caster.BeginPass(lo, hi);
    btVehicleRaycaster::btVehicleRaycasterResult r;
    // The point (15, 15) is outside the box's 4 by 6 corner but still over the ground, which
    // reaches 20 m out.
    ASSERT_NE(caster.castRay(btVector3(15, 2, 15), btVector3(15, -1, 15), r), nullptr);
    EXPECT_EQ(caster.lastHit().gameObject()->name, "Ground");
}

}  // namespace
}  // namespace rb
