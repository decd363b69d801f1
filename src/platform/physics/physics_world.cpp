#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world_detail.h"
#include "platform/physics/rigidbody.h"

// The world itself: construction, settings and the physics step. Its other parts:
// placement (physics_world_placement.cpp), transform sync (physics_world_sync.cpp),
// trigger and collision events (physics_world_events.cpp), queries
// (physics_world_queries.cpp).

namespace rb {

namespace physics_detail {

// Which pairs of objects the broadphase keeps: see physics_world.h.
struct Filter final : btOverlapFilterCallback {
    const PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        Desc a, b;
        if (!Describe(o0, a) || !Describe(o1, b))
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
        if (a.body && a.body == b.body) return false;
        if (a.trigger || b.trigger) {
            if (!a.body && !b.body) return false;
        } else if (!a.dynamic && !b.dynamic) {
            return false;
        }
        return world->LayersCollide(a.layer, b.layer);
    }
};

// Bullet's dispatcher makes no contact manifold for a pair of which neither is awake,
// and a trigger's ghost is always "asleep" (we move ghosts ourselves): so a sleeping
// body in a trigger would never touch it and would leave. A pair with a trigger is
// only ever tested by UpdateTriggers, whose answer must not depend on sleep.
struct Dispatcher final : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (KindOf(a) == kTrigger || KindOf(b) == kTrigger) return true;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

// Triggers get no contact manifolds from Bullet's own step: their overlaps are tested
// once per step by UpdateTriggers.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (KindOf(a) == kTrigger || KindOf(b) == kTrigger) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Bullet's per-contact hook (a process-wide function pointer, set by the first world),
// for height fields: Bullet's internal-edge utility turns the normal of a contact on
// an edge between triangles to the surface normal; the contact point is then moved to
// where the convex shape meets the surface along that normal, so a body on a flat
// field gets no sideways kick from the edges under it. Bullet puts the triangle second
// in convex-against-concave contacts.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                  const btCollisionObjectWrapper* w1, int partId1, int index1) {
    if (w1->getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE) return false;
    const btVector3 before = cp.m_normalWorldOnB;
    const btVector3 onSurface = cp.m_positionWorldOnB;  // on the triangle's closest feature
    btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
    const btVector3 n = cp.m_normalWorldOnB;
    if (n.dot(before) > btScalar(0.9999) || !w0->getCollisionShape()->isConvex()) return false;
    const auto* convex = static_cast<const btConvexShape*>(w0->getCollisionShape());
    const btTransform& ta = w0->getWorldTransform();
    const btVector3 support = ta(convex->localGetSupportingVertex((-n) * ta.getBasis()));
    const btScalar distance = (support - onSurface).dot(n);
    cp.m_positionWorldOnA = support;
    cp.m_positionWorldOnB = support - n * distance;
    cp.m_distance1 = distance;
    cp.m_localPointA =
        w0->getCollisionObject()->getWorldTransform().invXform(cp.m_positionWorldOnA);
    cp.m_localPointB =
        w1->getCollisionObject()->getWorldTransform().invXform(cp.m_positionWorldOnB);
    return true;
}

}  // namespace physics_detail

using namespace physics_detail;

namespace {

std::vector<PhysicsWorld*>& Worlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

}  // namespace

// --- construction ------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    for (auto& row : layerMatrix_) row = kAllLayers;
    ghostCallback_ = std::make_unique<btGhostPairCallback>();
    filter_ = std::make_unique<Filter>();
    filter_->world = this;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<Dispatcher>(config_.get());
    dispatcher_->setNearCallback(&NearCallback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghostCallback_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<StepWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                         config_.get());
    world_->setGravity(ToBt(gravity_));
    world_->setForceUpdateAllAabbs(false);
    world_->getDispatchInfo().m_deterministicOverlappingPairs = true;

    if (!gContactAddedCallback) gContactAddedCallback = &ContactAdded;
    Worlds().push_back(this);
    engine_.AddSystem(this);

    // Components already live join now.
    auto adopt = [this](Scene& scene) {
        for (Rigidbody* r : scene.FindComponents<Rigidbody>(false))
            if (r->isActiveAndEnabled() && !r->world_) Register(*r);
        for (Collider* c : scene.FindComponents<Collider>(false))
            if (c->isActiveAndEnabled() && !c->world_) Register(*c);
    };
    if (Scene* s = engine_.activeScene()) adopt(*s);
    adopt(engine_.persistentScene());
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveSystem(this);
    while (!colliders_.empty()) Unregister(*colliders_.back(), true);
    while (!bodies_.empty()) Unregister(*bodies_.back());
    EraseValue(Worlds(), this);
    // The world goes first; the ghost-pair callback and the filter after it.
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

PhysicsWorld* PhysicsWorld::Of(const Engine& engine) {
    for (PhysicsWorld* w : Worlds())
        if (&w->engine_ == &engine) return w;
    return nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    if (Engine* e = Engine::Current())
        if (PhysicsWorld* w = Of(*e)) return w;
    return Worlds().empty() ? nullptr : Worlds().back();
}

btDiscreteDynamicsWorld& PhysicsWorld::dynamicsWorld() {
    return *world_;
}

std::size_t PhysicsWorld::bulletObjectCount() const {
    return static_cast<std::size_t>(world_->getNumCollisionObjects());
}

// --- settings ------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vec3& g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    // Bullet only updates awake bodies: do them all.
    for (Rigidbody* r : bodies_)
        if (r->body_) {
            r->ApplyGravityFlag();
            if (r->useGravity_ && !r->kinematic_) r->body_->activate(true);
        }
}

void PhysicsWorld::SetSubsteps(int n) {
    substeps_ = std::clamp(n, 1, 16);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::Error(Cat("IgnoreLayerCollision: layers ", a, " and ", b, " must be 0 to 31"));
        return;
    }
    const std::uint32_t before = layerMatrix_[a];
    if (ignore) {
        layerMatrix_[a] &= ~LayerBit(b);
        layerMatrix_[b] &= ~LayerBit(a);
    } else {
        layerMatrix_[a] |= LayerBit(b);
        layerMatrix_[b] |= LayerBit(a);
    }
    if (layerMatrix_[a] != before) layersDirty_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return !LayersCollide(a, b);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (layerMatrix_[a] & LayerBit(b)) != 0;
}

// --- stepping ---------------------------------------------------------------------------

void PhysicsWorld::RefreshAabbs() {
    world_->updateAabbs();
    aabbsStale_ = false;
}

void PhysicsWorld::PhysicsStep(float dt) {
    if (dt <= 0) return;
    Flush();
    SyncStatics();
    SyncBodies();
    Flush();  // colliders re-shaped by a scale change
    for (Rigidbody* r : bodies_) {
        if (!r->body_ || !r->inBulletWorld_) continue;
        btRigidBody& b = *r->body_;
        r->preStepVelocity_ = ToGlm(b.getLinearVelocity());
        if (r->kinematic_ || !b.isActive()) continue;
        if (r->drag_ > 0)
            b.setLinearVelocity(b.getLinearVelocity() * (1.0f / (1.0f + r->drag_ * dt)));
        if (r->angularDrag_ > 0)
            b.setAngularVelocity(b.getAngularVelocity() * (1.0f / (1.0f + r->angularDrag_ * dt)));
    }
    stepping_ = true;
    world_->StepExactly(dt, substeps_);
    stepping_ = false;
    ++stepCount_;
    WriteBack();
    aabbsStale_ = true;
    if (!triggers_.empty() || !triggerPairs_.empty()) {
        RefreshAabbs();
        world_->computeOverlappingPairs();
        UpdateTriggers();
    }
    UpdateCollisions();
}

// --- scenes ---------------------------------------------------------------------------

void PhysicsWorld::SceneUnloading(Scene& scene) {
    std::vector<Collider*> colliders;
    for (Collider* c : colliders_)
        if (&c->gameObject().scene() == &scene) colliders.push_back(c);
    for (Collider* c : colliders) Unregister(*c, true);
    std::vector<Rigidbody*> bodies;
    for (Rigidbody* r : bodies_)
        if (&r->gameObject().scene() == &scene) bodies.push_back(r);
    for (Rigidbody* r : bodies) Unregister(*r);
}

}  // namespace rb
