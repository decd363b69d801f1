// One physics step of the forest with the jeep driving at speed (forest_drive.h),
// against a bare Bullet world built the way ours is (the same shapes; statics as
// mass-0 rigid bodies that sleep; no per-step box update of statics; triggers that
// touch nothing) with a raycast vehicle on the same wheels, driven the same way,
// stepped with the same sub-steps in the same run. "GameplayFrameWithRenderList" is
// the whole frame around our step, with the render list built for the null backend,
// against our physics step.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "forest_drive.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "ratio_reporter.h"

namespace {

using namespace rb::bench;

constexpr int kSteps = 3000;  // per timed run: a minute of driving

// Wheel rays that skip the car's own chassis, in plain Bullet.
struct BareRaycaster : btVehicleRaycaster {
    btDiscreteDynamicsWorld& world;
    const btCollisionObject* self;
    BareRaycaster(btDiscreteDynamicsWorld& w, const btCollisionObject* s) : world(w), self(s) {}
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct NotMe : btCollisionWorld::ClosestRayResultCallback {
            const btCollisionObject* me;
            NotMe(const btVector3& a, const btVector3& b, const btCollisionObject* m)
                : ClosestRayResultCallback(a, b), me(m) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                return o != me && o->hasContactResponse() &&
                       ClosestRayResultCallback::needsCollision(proxy);
            }
        } cb(from, to, self);
        world.rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        const btRigidBody* body = btRigidBody::upcast(cb.m_collisionObject);
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btRigidBody*>(body ? body : &btTypedConstraint::getFixedBody());
    }
};

// The same objects in a world of Bullet's own, sharing the shapes, set up as a Bullet
// user would build our world.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::unique_ptr<BareRaycaster> caster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRigidBody* chassis = nullptr;
    btTransform startPose;
    float steer = 0;
    int substeps = 1;

    BareWorld(rb::PhysicsWorld& ours, const rb::VehicleController& jeep, const btTransform& start)
        : startPose(start) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        world.getDispatchInfo().m_deterministicOverlappingPairs = true;
        substeps = ours.substeps();
        const btRigidBody* jeepBody = jeep.body()->bulletBody();
        const btCollisionObjectArray& all = ours.dynamicsWorld().getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            const btCollisionObject* o = all[i];
            auto* shape = const_cast<btCollisionShape*>(o->getCollisionShape());
            const btRigidBody* rb = btRigidBody::upcast(o);
            if (!o->hasContactResponse()) {
                // A trigger: only overlaps, never pushes.
                auto copy = std::make_unique<btCollisionObject>();
                copy->setCollisionShape(shape);
                copy->setWorldTransform(o->getWorldTransform());
                copy->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
                world.addCollisionObject(
                    copy.get(), btBroadphaseProxy::SensorTrigger,
                    btBroadphaseProxy::AllFilter ^
                        (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::SensorTrigger));
                objects.push_back(std::move(copy));
            } else if (rb && rb->getInvMass() > 0) {
                const float mass = 1.0f / rb->getInvMass();
                btVector3 inertia(0, 0, 0);
                shape->calculateLocalInertia(mass, inertia);
                motions.push_back(std::make_unique<btDefaultMotionState>(rb->getWorldTransform()));
                auto body =
                    std::make_unique<btRigidBody>(mass, motions.back().get(), shape, inertia);
                // Asleep where ours sleeps, with the same thresholds.
                body->setSleepingThresholds(rb->getLinearSleepingThreshold(),
                                            rb->getAngularSleepingThreshold());
                body->setLinearVelocity(rb->getLinearVelocity());
                body->setAngularVelocity(rb->getAngularVelocity());
                world.addRigidBody(body.get());
                body->forceActivationState(rb->getActivationState());
                if (rb == jeepBody) chassis = body.get();
                objects.push_back(std::move(body));
            } else {
                // A static: a mass-0 rigid body, which Bullet keeps asleep.
                btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
                info.m_startWorldTransform = o->getWorldTransform();
                info.m_friction = o->getFriction();
                info.m_restitution = o->getRestitution();
                auto body = std::make_unique<btRigidBody>(info);
                world.addRigidBody(body.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
                objects.push_back(std::move(body));
            }
        }
        if (!chassis) return;
        chassis->setActivationState(DISABLE_DEACTIVATION);  // driven: never asleep
        chassis->setDamping(0.1f, 0.1f);  // a top speed, as the jeep's air drag gives it
        btRaycastVehicle::btVehicleTuning tuning;
        caster = std::make_unique<BareRaycaster>(world, chassis);
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, caster.get());
        vehicle->setCoordinateSystem(0, 1, 2);
        const rb::Vec3 com = jeep.body()->centerOfMass();
        for (const rb::WheelSettings& w : jeep.wheels) {
            const rb::Vec3 at = w.position - com;
            btWheelInfo& info = vehicle->addWheel(btVector3(at.x, at.y, at.z), btVector3(0, -1, 0),
                                                  btVector3(-1, 0, 0), jeep.suspensionRestLength,
                                                  w.radius, tuning, w.front);
            info.m_suspensionStiffness = jeep.suspensionStiffness;
            info.m_wheelsDampingCompression = jeep.dampingCompression;
            info.m_wheelsDampingRelaxation = jeep.dampingRelaxation;
            info.m_frictionSlip = jeep.tyreFriction;
            info.m_rollInfluence = jeep.rollInfluence;
            info.m_maxSuspensionTravelCm = jeep.suspensionTravel * 100.0f;
            info.m_maxSuspensionForce = jeep.body()->mass() * 40.0f;
        }
        world.addAction(vehicle.get());
        // Ours turns its wheels less at speed: the same arc takes its lock at speed.
        steer = kSteer * jeep.steering.highSpeedAngle * rb::kDeg2Rad;
    }
    // Back at the start at rest, then up to speed.
    void Restart() {
        chassis->setWorldTransform(startPose);
        chassis->getMotionState()->setWorldTransform(startPose);
        chassis->setLinearVelocity(btVector3(0, 0, 0));
        chassis->setAngularVelocity(btVector3(0, 0, 0));
        chassis->clearForces();
        vehicle->resetSuspension();
        for (int i = 0; i < kRunUpSteps; ++i) Step();
    }
    ~BareWorld() {
        if (vehicle) world.removeAction(vehicle.get());
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    void Step() {
        for (int i = 0; i < vehicle->getNumWheels(); ++i) {
            vehicle->applyEngineForce(i >= 2 ? 2500.0f : 0.0f, i);
            vehicle->setSteeringValue(vehicle->getWheelInfo(i).m_bIsFrontWheel ? steer : 0.0f, i);
        }
        const float dt = rb::Time::kFixedDeltaTime;
        world.stepSimulation(dt * (substeps + 0.5f), substeps, dt / substeps);
    }
};

// Bodies awake in a world: what a step actually simulates.
int Awake(const btDiscreteDynamicsWorld& world) {
    int n = 0;
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btRigidBody* rb = btRigidBody::upcast(objects[i]);
        n += rb && rb->getInvMass() > 0 && rb->isActive();
    }
    return n;
}

void PhysicsStep_ours(benchmark::State& state) {
    ForestDrive g;
    if (!g.chassis) return state.SkipWithError("no jeep on the loop in the gameplay scene");
    SpeedWatch watch;
    Laps(
        state, [&] { g.Restart(); },
        [&] {
            g.Step();
            watch.Look(*g.chassis);
        });
    if (!watch.Kept(state)) return;
    state.counters["objects"] = g.session->physics().dynamicsWorld().getNumCollisionObjects();
    state.counters["awake"] = Awake(g.session->physics().dynamicsWorld());
}

void PhysicsStep_baseline(benchmark::State& state) {
    ForestDrive g;
    if (!g.chassis) return state.SkipWithError("no jeep on the loop in the gameplay scene");
    BareWorld bare(g.session->physics(), *g.jeep, g.startPose);
    if (!bare.vehicle) return state.SkipWithError("no chassis in the bare world");
    SpeedWatch watch;
    Laps(
        state, [&] { bare.Restart(); },
        [&] {
            bare.Step();
            watch.Look(*bare.chassis);
        });
    if (!watch.Kept(state)) return;
    state.counters["objects"] = bare.world.getNumCollisionObjects();
    state.counters["awake"] = Awake(bare.world);
}

// The whole frame around our step, the render list of the null backend included: 60
// frames a second against 50 steps, as the game runs.
void GameplayFrame_ours(benchmark::State& state) {
    ForestDrive g;
    if (!g.chassis) return state.SkipWithError("no jeep on the loop in the gameplay scene");
    DriveFramesWithRenderList(state, g);
}

}  // namespace

#define RB_PAIR(fn, name)               \
    BENCHMARK(fn)                       \
        ->Name(name)                    \
        ->Unit(benchmark::kMicrosecond) \
        ->Iterations(kSteps)            \
        ->Repetitions(5)                \
        ->ReportAggregatesOnly(true)
RB_PAIR(PhysicsStep_ours, "PhysicsStep/ours");
RB_PAIR(PhysicsStep_baseline, "PhysicsStep/baseline");
RB_PAIR(GameplayFrame_ours, "GameplayFrameWithRenderList_vs_PhysicsStep/ours");
RB_PAIR(PhysicsStep_ours, "GameplayFrameWithRenderList_vs_PhysicsStep/baseline");
RB_BENCH_RATIO_GOAL("physics_step_vs_bare_bullet", "PhysicsStep", 0.9);
RB_BENCH_RATIO_GOAL("gameplay_frame_with_render_list_vs_physics_step",
                    "GameplayFrameWithRenderList_vs_PhysicsStep", 1.3);

RB_BENCH_MAIN()
