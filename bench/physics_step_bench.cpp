// One physics step of the gameplay scene with one jeep driven at full throttle, against
// a bare Bullet world holding the same collision objects and a raycast vehicle with the
// same wheels, stepped with the same sub-steps in the same run. "Frame" adds the rest
// of the scene's frame around that step.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/session/game_session.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "ratio_reporter.h"

namespace {

struct Gameplay {
    std::filesystem::path dir;
    std::unique_ptr<rb::GameSession> session;
    rb::VehicleController* jeep = nullptr;

    Gameplay() {
        dir = std::filesystem::temp_directory_path() / "rb_physics_bench";
        std::filesystem::remove_all(dir);
        rb::SessionOptions o;
        o.dataDir = dir;
        o.logToStderr = false;
        o.logToFile = false;
        session = std::make_unique<rb::GameSession>(o);
        session->Start();
        rb::Prefs::SetInt("MODE", 0);
        rb::Prefs::SetInt("CC", 0);
        session->engine().LoadScene("Gameplay");
        for (int i = 0; i < 50; ++i) session->engine().RunFrame(rb::Time::kFixedDeltaTime);
        jeep = rb::VehicleManager::ActiveVehicle();
        if (jeep) {
            rb::VehicleInputs in;
            in.throttle = 1;
            in.steer = 0.3f;  // circles, so the jeep stays on its ground
            jeep->HoldInputs(in);
        }
        for (int i = 0; i < 100; ++i) session->engine().RunFrame(rb::Time::kFixedDeltaTime);
    }
    ~Gameplay() {
        session.reset();
        std::filesystem::remove_all(dir);
    }
};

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
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                                     bool normalInWorld) override {
                if (r.m_collisionObject == me) return 1;
                return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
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

// The same objects in a world of Bullet's own, sharing the shapes.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::unique_ptr<BareRaycaster> caster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    int substeps = 1;

    BareWorld(rb::PhysicsWorld& ours, const rb::VehicleController* jeep) {
        world.setGravity(btVector3(0, -9.81f, 0));
        substeps = ours.substeps();
        btRigidBody* jeepBody = jeep && jeep->body() ? jeep->body()->bulletBody() : nullptr;
        btRigidBody* chassis = nullptr;
        const btCollisionObjectArray& objects = ours.dynamicsWorld().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject* o = objects[i];
            const btRigidBody* rb = btRigidBody::upcast(o);
            if (rb && rb->getInvMass() > 0) {
                const float mass = 1.0f / rb->getInvMass();
                btVector3 inertia(0, 0, 0);
                rb->getCollisionShape()->calculateLocalInertia(mass, inertia);
                motions.push_back(std::make_unique<btDefaultMotionState>(rb->getWorldTransform()));
                auto body = std::make_unique<btRigidBody>(
                    mass, motions.back().get(),
                    const_cast<btCollisionShape*>(rb->getCollisionShape()), inertia);
                // Asleep where ours sleeps: Bullet's own default lets resting bodies
                // sleep, and a world with every prop kept awake measures something else.
                body->setActivationState(rb->getActivationState());
                body->setSleepingThresholds(rb->getLinearSleepingThreshold(),
                                            rb->getAngularSleepingThreshold());
                body->setLinearVelocity(rb->getLinearVelocity());
                world.addRigidBody(body.get());
                if (rb == jeepBody) chassis = body.get();
                bodies.push_back(std::move(body));
            } else {
                auto copy = std::make_unique<btCollisionObject>();
                copy->setCollisionShape(const_cast<btCollisionShape*>(o->getCollisionShape()));
                copy->setWorldTransform(o->getWorldTransform());
                copy->setCollisionFlags(o->getCollisionFlags());
                // Statics never meet statics, as in our world.
                world.addCollisionObject(
                    copy.get(), btBroadphaseProxy::StaticFilter,
                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
                statics.push_back(std::move(copy));
            }
        }
        if (!chassis || !jeep) return;
        chassis->setActivationState(DISABLE_DEACTIVATION);  // driven: never asleep
        btRaycastVehicle::btVehicleTuning tuning;
        caster = std::make_unique<BareRaycaster>(world, chassis);
        chassis->setDamping(0.1f, 0.1f);  // a top speed, as the jeep's air drag gives it
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, caster.get());
        vehicle->setCoordinateSystem(0, 1, 2);
        const rb::Vec3 com = jeep->body()->centerOfMass();
        for (const rb::WheelSettings& w : jeep->wheels) {
            const rb::Vec3 at = w.position - com;
            btWheelInfo& info = vehicle->addWheel(btVector3(at.x, at.y, at.z), btVector3(0, -1, 0),
                                                  btVector3(-1, 0, 0), jeep->suspensionRestLength,
                                                  w.radius, tuning, w.front);
            info.m_suspensionStiffness = jeep->suspensionStiffness;
            info.m_wheelsDampingCompression = jeep->dampingCompression;
            info.m_wheelsDampingRelaxation = jeep->dampingRelaxation;
            info.m_frictionSlip = jeep->tyreFriction;
            info.m_rollInfluence = jeep->rollInfluence;
            info.m_maxSuspensionTravelCm = jeep->suspensionTravel * 100.0f;
            info.m_maxSuspensionForce = jeep->body()->mass() * 40.0f;
        }
        for (int i = 0; i < vehicle->getNumWheels(); ++i) {
            vehicle->applyEngineForce(i >= 2 ? 2000.0f : 0.0f, i);
            vehicle->setSteeringValue(i < 2 ? 0.2f : 0.0f, i);
        }
        world.addAction(vehicle.get());
    }
    ~BareWorld() {
        if (vehicle) world.removeAction(vehicle.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }
    void Step() {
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
    Gameplay g;
    if (!g.jeep) return state.SkipWithError("no jeep in the gameplay scene");
    for (auto _ : state) g.session->physics().PhysicsStep(rb::Time::kFixedDeltaTime);
    state.counters["objects"] = g.session->physics().dynamicsWorld().getNumCollisionObjects();
    state.counters["awake"] = Awake(g.session->physics().dynamicsWorld());
    state.counters["speed_m_s"] = g.jeep->speed();
}

void PhysicsStep_baseline(benchmark::State& state) {
    Gameplay g;
    if (!g.jeep) return state.SkipWithError("no jeep in the gameplay scene");
    BareWorld bare(g.session->physics(), g.jeep);
    for (auto _ : state) bare.Step();
    state.counters["objects"] = bare.world.getNumCollisionObjects();
    state.counters["awake"] = Awake(bare.world);
    state.counters["speed_m_s"] = bare.vehicle ? bare.vehicle->getCurrentSpeedKmHour() / 3.6 : 0;
}

// The whole frame that holds one physics step: hooks, the step, the scene's behaviours.
void GameplayFrame_ours(benchmark::State& state) {
    Gameplay g;
    if (!g.jeep) return state.SkipWithError("no jeep in the gameplay scene");
    for (auto _ : state) g.session->engine().RunFrame(rb::Time::kFixedDeltaTime);
}

void GameplayFrame_baseline(benchmark::State& state) {
    PhysicsStep_baseline(state);
}

}  // namespace

BENCHMARK(PhysicsStep_ours)->Name("PhysicsStep/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStep_baseline)->Name("PhysicsStep/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(GameplayFrame_ours)->Name("GameplayFrame/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(GameplayFrame_baseline)->Name("GameplayFrame/baseline")->Unit(benchmark::kMicrosecond);

RB_BENCH_RATIO_GOAL("physics_step_vs_bare_bullet", "PhysicsStep", 0.9);

RB_BENCH_MAIN()
