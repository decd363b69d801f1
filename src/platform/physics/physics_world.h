#pragma once
// The physics world of one engine, on Bullet. It is an EngineSystem: the engine calls
// PhysicsStep(0.02) once per 0.02 s of scaled time, after the behaviours'
// PerPhysicsStep hooks. Game code reaches the current world through the static
// functions of Physics (physics.h); tests make an Engine and a PhysicsWorld together
// with PhysicsHarness (physics_harness.h).
//
// Set-up: construct it after its engine and destroy it before (it adds itself to the
// engine and removes itself again). Colliders and bodies already live when it is
// made join it; destroying it takes every collider and body out of it quietly.
//
// One physics step:
//   1. pending colliders and bodies are placed, transforms changed by game code are
//      picked up (static colliders moved, bodies teleported, kinematic bodies swept);
//   2. drag is applied, Bullet steps (in `substeps` equal sub-steps);
//   3. bodies write their poses to their transforms, triggers on bodies follow them;
//   4. trigger events, then collision events, are delivered.
// Transforms moved by game code are thus picked up at the start of the next step (or
// at once by SyncTransforms()); queries in between see the poses of the last step.
//
// Triggers. A pair of colliders of which at least one is a trigger, at least one
// belongs to a body (dynamic or kinematic), on layers that collide, overlaps when
// Bullet's contact test finds a point at distance <= 0 between them. For each such
// pair: enter on the first step it overlaps, stay on every later step while it
// overlaps (n overlapping steps: 1 enter, n - 1 stays), exit on the first step it no
// longer does. Each event is delivered to every Behaviour (enabled or not) on an
// active object among: the collider's own object and its body's object, on both
// sides; each side is given the other collider. Side order: the collider made first.
//   - A collider that leaves the world (its object deactivated, the collider disabled
//     or destroyed) raises exit at once, to the sides that heard enter and are still
//     on active objects. If a handler ends the pair during enter, the side that had
//     not heard enter yet hears nothing.
//   - A collider whose trigger flag or shape changes is placed again at the next step;
//     pairs it no longer forms end with exit then. So does a body removed from under
//     its colliders (they turn static, and static pairs never trigger).
//   - Two colliders of one body never pair; two static colliders never pair.
//   - An unloaded scene's pairs end silently (no exit), as does destroying the world.
//   - A sleeping body in a trigger keeps raising stay.
//
// Collisions (non-trigger contacts) are reported to Rigidbody::onCollisionEnter / Stay
// / Exit (rigidbody.h), pair by pair of colliders, after the trigger events.
//
// Layers: layer collision matrix over GameObject::layer. A body collides (and pairs
// with triggers) with the layer of its own object; queries test each collider's own
// layer. The layer of an object is read at each step; a change re-files it.
//
// Limits: a body under another body's object is simulated on its own but is also
// carried by its parent's pose each step: don't nest bodies. Height fields get
// Bullet's internal-edge contact correction (through Bullet's process-wide
// gContactAddedCallback, which the first world sets); meshes do not (their winding
// is not known). No continuous collision detection: raise `substeps` for fast bodies.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics_types.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btGhostPairCallback;

namespace rb {

class Collider;
class Rigidbody;

namespace physics_detail {
class StepWorld;
struct Filter;
struct Access;
}  // namespace physics_detail

class PhysicsWorld final : public EngineSystem {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current engine (Engine::Current()), else the newest world.
    static PhysicsWorld* Current();
    static PhysicsWorld* Of(const Engine& engine);
    Engine& engine() const { return engine_; }

    // --- settings -------------------------------------------------------------
    Vec3 gravity() const { return gravity_; }
    void SetGravity(const Vec3& g);
    // Bullet sub-steps per physics step (1 to 16, default 1): the vehicle package may
    // raise it so suspension and tyres run at a higher rate. Drag is applied once per
    // physics step either way.
    int substeps() const { return substeps_; }
    void SetSubsteps(int n);
    // Layer collision matrix; every pair of layers collides at first.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool LayersCollide(int a, int b) const;

    // --- queries (they place pending colliders first) --------------------------
    // The nearest hit along the ray, if any.
    bool Raycast(const RaycastQuery& query, RaycastHit& hit);
    // Every collider the ray hits (its nearest hit each), nearest first.
    std::vector<RaycastHit> RaycastAll(const RaycastQuery& query);
    // Colliders overlapping the sphere, ordered by collider id.
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                         LayerMask mask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore);
    bool CheckSphere(const Vec3& center, float radius, LayerMask mask = kAllLayers,
                     QueryTriggers triggers = QueryTriggers::Ignore);
    // Picks up transforms changed since the last step now, instead of at the next step.
    void SyncTransforms();
    // Places pending colliders and bodies now (steps and queries do this themselves).
    void Flush();

    // --- EngineSystem ---------------------------------------------------------
    void PhysicsStep(float dt) override;
    void SceneUnloading(Scene& scene) override;

    // --- for the vehicle package and tests ------------------------------------
    // Bullet's world. Actions added to it (btActionInterface, btRaycastVehicle) run
    // once per sub-step. Use physics_groups (physics_types.h) for anything added.
    btDiscreteDynamicsWorld& dynamicsWorld();
    // A raycast for use inside a Bullet step (a vehicle raycaster): places nothing.
    bool RaycastNow(const RaycastQuery& query, RaycastHit& hit, btCollisionObject** object);
    // For several short rays of one query inside one box (a car's wheel rays): the
    // objects the query accepts whose boxes meet [min, max], found with one walk of the
    // broadphase; RaycastAmong then finds what RaycastNow would for a ray inside that
    // box, testing only those.
    void GatherRayCandidates(const Vec3& min, const Vec3& max, const RaycastQuery& query,
                             std::vector<btCollisionObject*>& out);
    bool RaycastAmong(const std::vector<btCollisionObject*>& candidates, const RaycastQuery& query,
                      RaycastHit& hit, btCollisionObject** object);
    std::uint64_t stepCount() const { return stepCount_; }
    // Rays cast so far, wheel rays and game queries alike (RaycastAll counts one).
    std::uint64_t raycastCount() const { return raycastCount_; }
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t triggerPairCount() const { return triggerPairs_.size(); }
    std::size_t collisionPairCount() const { return collisionPairs_.size(); }
    // Objects in Bullet's world.
    std::size_t bulletObjectCount() const;

  private:
    friend class Collider;
    friend class Rigidbody;
    friend struct physics_detail::Filter;
    friend struct physics_detail::Access;

    struct PairKey {
        std::uint64_t a, b;  // collider ids, a < b
        bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
    };
    struct TriggerPair {
        Collider* a;
        Collider* b;
        bool heardA = false;  // side a was given enter (so it is owed an exit)
        bool heardB = false;
    };
    struct CollisionPair {
        Collider* a;
        Collider* b;
    };

    // registration (called by the components)
    void Register(Collider& c);
    void Unregister(Collider& c, bool quiet);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    void Reshape(Collider& c);    // shape or kind changed: unplace, re-place at Flush
    void Requeue(Rigidbody& rb);  // kinematic switch: out of Bullet, back at Flush

    // placement
    void Place(Collider& c);
    void Unplace(Collider& c);
    void PlaceStatic(Collider& c);
    void PlaceTrigger(Collider& c, Rigidbody* rb);
    void AttachSolid(Collider& c, Rigidbody& rb);
    void CreateBody(Rigidbody& rb);
    void AddBodyToBullet(Rigidbody& rb);
    void RemoveBodyFromBullet(Rigidbody& rb);
    void UpdateMass(Rigidbody& rb);
    Rigidbody* FindBody(const Collider& c) const;
    void ComputeRelative(Collider& c, const Rigidbody& rb);
    void RefileAll();
    void Refile(btCollisionObject* object);
    void Teleport(Rigidbody& rb);  // body to its object's pose now
    void Recenter(Rigidbody& rb, const Vec3& oldCenter);
    void ReshapeRiders(Rigidbody& rb);

    // stepping
    void SyncStatics();
    void SyncBodies();
    void WriteBack();
    void MoveRiders(Rigidbody& rb);
    void RefreshAabbs();
    void UpdateTriggers();
    void UpdateCollisions();
    void DeliverTrigger(int kind, Collider& self, Collider& other);
    std::vector<std::pair<PairKey, TriggerPair>> TakeTriggerPairsOf(const Collider& c);
    void DeliverExits(const std::vector<std::pair<PairKey, TriggerPair>>& exits);

    Engine& engine_;
    Vec3 gravity_{0, -9.81f, 0};
    int substeps_ = 1;
    std::uint32_t layerMatrix_[kLayerCount];
    bool layersDirty_ = false;
    std::uint64_t stepCount_ = 0;
    std::uint64_t raycastCount_ = 0;
    bool stepping_ = false;  // inside Bullet's step: nothing may be added or removed
    bool flushing_ = false;
    bool aabbsStale_ = false;

    // Bullet; the ghost-pair callback and the filter outlive the world (declared first).
    std::unique_ptr<btGhostPairCallback> ghostCallback_;
    std::unique_ptr<physics_detail::Filter> filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<physics_detail::StepWorld> world_;

    std::vector<Collider*> colliders_;  // registered
    std::vector<Rigidbody*> bodies_;    // registered
    std::vector<Collider*> statics_;    // placed static solids and static triggers
    std::vector<Collider*> triggers_;   // placed triggers (static or riding a body)
    std::vector<Collider*> pendingColliders_;
    std::vector<Rigidbody*> pendingBodies_;
    std::map<PairKey, TriggerPair> triggerPairs_;  // pairs whose enter was delivered
    std::map<PairKey, CollisionPair> collisionPairs_;
};

}  // namespace rb
