#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <cmath>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/rigidbody.h"

namespace rb {

namespace physics_detail {

// Steps Bullet in exactly n equal sub-steps, whatever float rounding would make of
// Bullet's own time accumulator.
class StepWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void StepExactly(btScalar dt, int n) {
        const btScalar fixed = dt / btScalar(n);
        m_localTime = 0;
        stepSimulation(fixed * (btScalar(n) + btScalar(0.5)), n, fixed);
        m_localTime = 0;
    }
};

struct Desc {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;  // the body itself, or the one a trigger rides on
    bool trigger = false;
    bool dynamic = false;
    int layer = 0;
};

inline bool Describe(const btCollisionObject* o, Desc& d) {
    switch (KindOf(o)) {
        case kStatic:
            d.collider = ColliderOf(o);
            d.layer = Access::Layer(*d.collider);
            return true;
        case kTrigger:
            d.collider = ColliderOf(o);
            d.body = d.collider->attachedRigidbody();
            d.trigger = true;
            d.layer = Access::Layer(*d.collider);
            return true;
        case kBody:
            d.body = BodyOf(o);
            d.dynamic = !Access::Kinematic(*d.body);
            d.layer = Access::Layer(*d.body);
            return true;
        default:
            return false;
    }
}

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

// Collects the colliders of `target` that touch the other object (distance <= 0).
struct TouchCallback final : btCollisionWorld::ContactResultCallback {
    explicit TouchCallback(const btCollisionObject* t) : target(t) {}
    const btCollisionObject* target;
    std::vector<Collider*> hits;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        if (cp.getDistance() > 0) return 0;
        const bool first = w0->getCollisionObject() == target;
        const btCollisionObjectWrapper* w = first ? w0 : w1;
        Collider* c = Access::Resolve(target, w->getCollisionShape(), first ? index0 : index1);
        if (c && std::find(hits.begin(), hits.end(), c) == hits.end()) hits.push_back(c);
        return 0;
    }
};

inline bool QueryAccepts(const btCollisionObject* o, LayerMask mask, QueryTriggers triggers,
                         const Rigidbody* ignore) {
    Desc d;
    if (!Describe(o, d)) return false;
    if (d.trigger && triggers == QueryTriggers::Ignore) return false;
    if (ignore && d.body == ignore) return false;
    if (!d.body || d.trigger) return (mask & LayerBit(d.layer)) != 0;
    return true;  // a body: its colliders are tested one by one
}

inline int ChildIndexOf(const btCollisionWorld::LocalRayResult& r) {
    const auto* info = r.m_localShapeInfo;
    return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, const RaycastQuery& q)
        : ClosestRayResultCallback(from, to), query(q) {}
    const RaycastQuery& query;
    Collider* collider = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                            query.layerMask, query.triggers, query.ignoreBody);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = Access::Resolve(r.m_collisionObject, nullptr, ChildIndexOf(r));
        if (!c || !(query.layerMask & LayerBit(Access::Layer(*c)))) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
};

struct AllRays final : btCollisionWorld::RayResultCallback {
    AllRays(const btVector3& from, const btVector3& to, const RaycastQuery& q)
        : from_(from), to_(to), query(q) {}
    struct Hit {
        Collider* collider;
        btScalar fraction;
        btVector3 normal;
    };
    btVector3 from_, to_;
    const RaycastQuery& query;
    std::vector<Hit> hits;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                            query.layerMask, query.triggers, query.ignoreBody);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = Access::Resolve(r.m_collisionObject, nullptr, ChildIndexOf(r));
        if (!c || !(query.layerMask & LayerBit(Access::Layer(*c)))) return m_closestHitFraction;
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        m_collisionObject = r.m_collisionObject;  // marks hasHit()
        for (Hit& h : hits)
            if (h.collider == c) {
                if (r.m_hitFraction < h.fraction) h = {c, r.m_hitFraction, n};
                return m_closestHitFraction;
            }
        hits.push_back({c, r.m_hitFraction, n});
        return m_closestHitFraction;
    }
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* p, LayerMask m, QueryTriggers t)
        : probe(p), mask(m), triggers(t) {}
    const btCollisionObject* probe;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<Collider*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask,
                            triggers, nullptr);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        if (cp.getDistance() > 0) return 0;
        const bool otherIs0 = w0->getCollisionObject() != probe;
        const btCollisionObjectWrapper* w = otherIs0 ? w0 : w1;
        Collider* c = Access::Resolve(w->getCollisionObject(), w->getCollisionShape(),
                                      otherIs0 ? index0 : index1);
        // Static and trigger objects were filtered by needsCollision; a body's
        // colliders are filtered here, one by one.
        if (c && (mask & LayerBit(Access::Layer(*c)))) found.push_back(c);
        return 0;
    }
};

}  // namespace physics_detail

using namespace physics_detail;

namespace {

std::vector<PhysicsWorld*>& Worlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s
constexpr float kTouchSlop = 0.01f;    // a manifold point this close counts as touching

enum TriggerEvent { kEnter, kStay, kExit };

// --- watching transforms -------------------------------------------------------
// A watch is the local pose of each object from `o` up to (not including) `stop`.
template <typename Levels>
bool WatchChanged(const Levels& watch, const GameObject& o, const GameObject* stop) {
    std::size_t i = 0;
    for (const GameObject* at = &o; at && at != stop; at = at->parent(), ++i) {
        if (i >= watch.size()) return true;
        const auto& level = watch[i];
        const Transform& t = at->transform();
        if (level.transform != &t || level.position != t.localPosition() ||
            level.rotation != t.localRotation() || level.scale != t.localScale())
            return true;
    }
    return i != watch.size();
}

template <typename Levels>
void CaptureWatch(Levels& watch, const GameObject& o, const GameObject* stop) {
    watch.clear();
    for (const GameObject* at = &o; at && at != stop; at = at->parent()) {
        const Transform& t = at->transform();
        watch.push_back({&t, t.localPosition(), t.localScale(), t.localRotation()});
    }
}

template <typename T>
void SwapRemove(std::vector<T*>& list, T* item, std::size_t T::*index) {
    const std::size_t i = item->*index;
    if (i >= list.size() || list[i] != item) return;
    list[i] = list.back();
    list[i]->*index = i;
    list.pop_back();
    item->*index = SIZE_MAX;
}

template <typename T>
void EraseValue(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// --- world poses -----------------------------------------------------------------

namespace {

btTransform ObjectWorld(const GameObject& o) {
    const Transform& t = o.transform();
    return MakeTransform(t.position(), t.rotation());
}

btTransform ColliderOffset(const Collider& c, const Vec3& center) {
    return Translation(c.gameObject().transform().lossyScale() * center);
}

}  // namespace

// --- construction ------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    for (auto& row : layerMatrix_) row = kAllLayers;
    ghostCallback_ = std::make_unique<btGhostPairCallback>();
    filter_ = std::make_unique<Filter>();
    filter_->world = this;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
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

// --- registration ----------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
    if (c.world_) return;
    c.world_ = this;
    c.registryIndex_ = colliders_.size();
    colliders_.push_back(&c);
    c.pending_ = true;
    pendingColliders_.push_back(&c);
}

void PhysicsWorld::Unregister(Collider& c, bool quiet) {
    if (c.world_ != this) return;
    auto exits = TakeTriggerPairsOf(c);
    for (auto it = collisionPairs_.begin(); it != collisionPairs_.end();)
        it = (it->second.a == &c || it->second.b == &c) ? collisionPairs_.erase(it) : std::next(it);
    if (c.pending_) {
        EraseValue(pendingColliders_, &c);
        c.pending_ = false;
    }
    Unplace(c);
    SwapRemove(colliders_, &c, &Collider::registryIndex_);
    c.world_ = nullptr;
    if (!quiet) DeliverExits(exits);
}

void PhysicsWorld::Register(Rigidbody& r) {
    if (r.world_) return;
    r.world_ = this;
    r.registryIndex_ = bodies_.size();
    bodies_.push_back(&r);
    r.pending_ = true;
    pendingBodies_.push_back(&r);
}

void PhysicsWorld::Unregister(Rigidbody& r) {
    if (r.world_ != this) return;
    if (r.pending_) {
        EraseValue(pendingBodies_, &r);
        r.pending_ = false;
    }
    // Its colliders go back to waiting: they become static or join an outer body.
    std::vector<Collider*> riders = r.solids_;
    riders.insert(riders.end(), r.triggers_.begin(), r.triggers_.end());
    for (Collider* c : riders) {
        Unplace(*c);
        if (c->world_ == this && !c->pending_) {
            c->pending_ = true;
            pendingColliders_.push_back(c);
        }
    }
    RemoveBodyFromBullet(r);
    r.body_.reset();
    r.compound_.reset();
    r.velocity_ = Vec3(0);
    r.angularVelocity_ = Vec3(0);
    r.movePosition_.reset();
    r.moveRotation_.reset();
    SwapRemove(bodies_, &r, &Rigidbody::registryIndex_);
    r.world_ = nullptr;
}

void PhysicsWorld::Reshape(Collider& c) {
    if (c.world_ != this) return;
    Unplace(c);
    c.shapeDirty_ = true;
    if (!c.pending_) {
        c.pending_ = true;
        pendingColliders_.push_back(&c);
    }
}

void PhysicsWorld::Requeue(Rigidbody& r) {
    if (r.world_ != this || !r.body_) return;
    RemoveBodyFromBullet(r);
    r.massDirty_ = true;
}

// --- placement ---------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        for (std::size_t i = 0; i < o->componentCount(); ++i)
            if (auto* r = dynamic_cast<Rigidbody*>(o->component(i)))
                if (r->world_ == this && r->body_) return r;
    return nullptr;
}

void PhysicsWorld::Flush() {
    if (flushing_ || stepping_) return;
    flushing_ = true;
    auto byId = [](const auto* x, const auto* y) { return x->id_ < y->id_; };
    if (!pendingBodies_.empty()) {
        auto list = std::move(pendingBodies_);
        pendingBodies_.clear();
        std::sort(list.begin(), list.end(), byId);
        for (Rigidbody* r : list)
            if (r->world_ == this && r->pending_) {
                r->pending_ = false;
                CreateBody(*r);
            }
    }
    if (!pendingColliders_.empty()) {
        auto list = std::move(pendingColliders_);
        pendingColliders_.clear();
        std::sort(list.begin(), list.end(), byId);
        for (Collider* c : list)
            if (c->world_ == this && c->pending_) Place(*c);
    }
    for (Rigidbody* r : bodies_) {
        if (!r->body_) continue;
        if (!r->inBulletWorld_)
            AddBodyToBullet(*r);
        else if (r->massDirty_)
            UpdateMass(*r);
    }
    if (layersDirty_) RefileAll();
    flushing_ = false;
}

void PhysicsWorld::Place(Collider& c) {
    c.pending_ = false;
    GameObject& go = c.gameObject();
    c.layer_ = go.layer;
    Rigidbody* r = FindBody(c);
    const Vec3 scale = Abs(go.transform().lossyScale());
    if (c.shapeDirty_ || !c.shape_ || scale != c.builtScale_) {
        c.shape_.reset();
        c.shape_ = c.BuildShape(scale);
        c.builtScale_ = scale;
        c.shapeDirty_ = false;
        if (c.shape_) c.shape_->setUserPointer(&c);
    }
    if (!c.shape_) return;  // nothing to collide with; stays registered
    if (c.isTrigger_)
        PlaceTrigger(c, r);
    else if (r)
        AttachSolid(c, *r);
    else
        PlaceStatic(c);
}

void PhysicsWorld::Unplace(Collider& c) {
    switch (c.placement_) {
        case Collider::Placement::None:
            break;
        case Collider::Placement::Static:
            world_->removeCollisionObject(c.object_.get());
            c.object_.reset();
            SwapRemove(statics_, &c, &Collider::staticIndex_);
            break;
        case Collider::Placement::Trigger:
            world_->removeCollisionObject(c.object_.get());
            c.object_.reset();
            SwapRemove(triggers_, &c, &Collider::triggerIndex_);
            if (c.attachedRb_)
                EraseValue(c.attachedRb_->triggers_, &c);
            else
                SwapRemove(statics_, &c, &Collider::staticIndex_);
            break;
        case Collider::Placement::BodyChild: {
            Rigidbody& r = *c.attachedRb_;
            r.compound_->removeChildShape(c.shape_.get());
            // Bullet moves the last child into the gap: read the order back.
            r.solids_.clear();
            for (int i = 0; i < r.compound_->getNumChildShapes(); ++i)
                r.solids_.push_back(
                    static_cast<Collider*>(r.compound_->getChildShape(i)->getUserPointer()));
            r.massDirty_ = true;
            if (r.body_) r.body_->activate(true);
            break;
        }
    }
    c.placement_ = Collider::Placement::None;
    c.attachedRb_ = nullptr;
}

void PhysicsWorld::PlaceStatic(Collider& c) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.shape_.get(), btVector3(0, 0, 0));
    info.m_friction = c.friction_;
    info.m_restitution = c.bounciness_;
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&c);
    body->setUserIndex(kStatic);
    if (c.SmoothEdges())
        body->setCollisionFlags(body->getCollisionFlags() |
                                btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    const btTransform t = ObjectWorld(c.gameObject()) * ColliderOffset(c, c.ShapeCenter());
    body->setWorldTransform(t);
    body->setInterpolationWorldTransform(t);
    world_->addRigidBody(body.get(), physics_groups::kStatic, physics_groups::kSolidMask);
    c.object_ = std::move(body);
    c.placement_ = Collider::Placement::Static;
    c.staticIndex_ = statics_.size();
    statics_.push_back(&c);
    CaptureWatch(c.watch_, c.gameObject(), nullptr);
}

void PhysicsWorld::ComputeRelative(Collider& c, const Rigidbody& r) {
    if (&c.gameObject() == &r.gameObject()) {
        c.relPosition_ = Vec3(0);
        c.relRotation_ = Identity();
        return;
    }
    const Transform& ct = c.gameObject().transform();
    const Transform& rt = r.gameObject().transform();
    const Quat inv = glm::inverse(rt.rotation());
    c.relPosition_ = inv * (ct.position() - rt.position());
    c.relRotation_ = glm::normalize(inv * ct.rotation());
}

namespace {

// A body's collider relative to the body's centre of mass.
btTransform ChildTransform(const Collider& c, const Vec3& relPosition, const Quat& relRotation,
                           const Vec3& centerOfMass, const Vec3& shapeCenter) {
    return Translation(-centerOfMass) * MakeTransform(relPosition, relRotation) *
           ColliderOffset(c, shapeCenter);
}

}  // namespace

void PhysicsWorld::PlaceTrigger(Collider& c, Rigidbody* r) {
    auto ghost = std::make_unique<btGhostObject>();
    ghost->setCollisionShape(c.shape_.get());
    ghost->setCollisionFlags(ghost->getCollisionFlags() |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
    ghost->setUserPointer(&c);
    ghost->setUserIndex(kTrigger);
    if (r) {
        c.attachedRb_ = r;
        ComputeRelative(c, *r);
        ghost->setWorldTransform(
            r->body_->getWorldTransform() *
            ChildTransform(c, c.relPosition_, c.relRotation_, r->centerOfMass_, c.ShapeCenter()));
        r->triggers_.push_back(&c);
        CaptureWatch(c.watch_, c.gameObject(), &r->gameObject());
    } else {
        ghost->setWorldTransform(ObjectWorld(c.gameObject()) * ColliderOffset(c, c.ShapeCenter()));
        c.staticIndex_ = statics_.size();
        statics_.push_back(&c);
        CaptureWatch(c.watch_, c.gameObject(), nullptr);
    }
    world_->addCollisionObject(ghost.get(), physics_groups::kTrigger, physics_groups::kTriggerMask);
    // We move ghosts ourselves: keep Bullet's per-step AABB pass off them.
    ghost->forceActivationState(ISLAND_SLEEPING);
    c.object_ = std::move(ghost);
    c.placement_ = Collider::Placement::Trigger;
    c.triggerIndex_ = triggers_.size();
    triggers_.push_back(&c);
}

void PhysicsWorld::AttachSolid(Collider& c, Rigidbody& r) {
    c.attachedRb_ = &r;
    ComputeRelative(c, r);
    r.compound_->addChildShape(
        ChildTransform(c, c.relPosition_, c.relRotation_, r.centerOfMass_, c.ShapeCenter()),
        c.shape_.get());
    r.solids_.push_back(&c);
    c.placement_ = Collider::Placement::BodyChild;
    r.massDirty_ = true;
    CaptureWatch(c.watch_, c.gameObject(), &r.gameObject());
    if (r.body_ && !r.kinematic_) r.body_->activate(true);
}

void PhysicsWorld::CreateBody(Rigidbody& r) {
    GameObject& go = r.gameObject();
    r.compound_ = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(r.mass_, nullptr, r.compound_.get(),
                                                  btVector3(1, 1, 1));
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    r.body_ = std::make_unique<btRigidBody>(info);
    btRigidBody& b = *r.body_;
    b.setUserPointer(&r);
    b.setUserIndex(kBody);
    r.layer_ = go.layer;
    r.builtScale_ = Abs(go.transform().lossyScale());
    const btTransform t = ObjectWorld(go) * Translation(r.centerOfMass_);
    b.setWorldTransform(t);
    b.setInterpolationWorldTransform(t);
    b.setLinearVelocity(ToBt(r.velocity_));
    b.setAngularVelocity(ToBt(r.angularVelocity_));
    r.ApplyFactors();
    r.massDirty_ = true;
    r.inBulletWorld_ = false;
    r.wasActive_ = true;
    CaptureWatch(r.watch_, go, nullptr);
    // The colliders below it (that have no nearer body) come to it.
    for (Collider* c : go.GetComponentsInChildren<Collider>(false))
        if (c->world_ == this) {
            Unplace(*c);
            if (!c->pending_) {
                c->pending_ = true;
                pendingColliders_.push_back(c);
            }
        }
}

void PhysicsWorld::UpdateMass(Rigidbody& r) {
    btRigidBody& b = *r.body_;
    btVector3 inertia(0, 0, 0);
    if (!r.kinematic_) {
        if (r.inertia_)
            inertia = ToBt(*r.inertia_);
        else if (r.compound_->getNumChildShapes() > 0)
            r.compound_->calculateLocalInertia(r.mass_, inertia);
        else
            inertia = btVector3(1, 1, 1) * (r.mass_ / 6.0f);  // a unit cube
    }
    b.setMassProps(r.kinematic_ ? 0 : r.mass_, inertia);
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (r.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
    b.updateInertiaTensor();
    if (!r.solids_.empty()) {
        b.setFriction(r.solids_.front()->friction_);
        b.setRestitution(r.solids_.front()->bounciness_);
    }
    r.ApplyFactors();
    r.ApplyGravityFlag();
    r.massDirty_ = false;
}

void PhysicsWorld::AddBodyToBullet(Rigidbody& r) {
    btRigidBody& b = *r.body_;
    UpdateMass(r);
    b.setInterpolationWorldTransform(b.getWorldTransform());
    world_->addRigidBody(&b, r.kinematic_ ? physics_groups::kKinematic : physics_groups::kDynamic,
                         physics_groups::kSolidMask);
    r.inBulletWorld_ = true;
    r.ApplyGravityFlag();  // addRigidBody sets the world's gravity on every body
    if (r.kinematic_ || !r.canSleep_)
        b.forceActivationState(DISABLE_DEACTIVATION);
    else
        b.forceActivationState(ACTIVE_TAG);
    b.setDeactivationTime(0);
    r.wasActive_ = true;
}

void PhysicsWorld::RemoveBodyFromBullet(Rigidbody& r) {
    if (!r.inBulletWorld_) return;
    world_->removeRigidBody(r.body_.get());
    r.inBulletWorld_ = false;
}

void PhysicsWorld::Refile(btCollisionObject* o) {
    btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    if (!proxy) return;
    const int group = proxy->m_collisionFilterGroup;
    const int mask = proxy->m_collisionFilterMask;
    const int state = o->getActivationState();
    world_->removeCollisionObject(o);
    if (btRigidBody* b = btRigidBody::upcast(o))
        world_->addRigidBody(b, group, mask);
    else
        world_->addCollisionObject(o, group, mask);
    o->forceActivationState(state);
    if (KindOf(o) == kBody) BodyOf(o)->ApplyGravityFlag();
}

void PhysicsWorld::RefileAll() {
    layersDirty_ = false;
    std::vector<btCollisionObject*> all;
    for (int i = 0; i < world_->getNumCollisionObjects(); ++i)
        all.push_back(world_->getCollisionObjectArray()[i]);
    for (btCollisionObject* o : all) Refile(o);
}

void PhysicsWorld::Teleport(Rigidbody& r) {
    if (!r.body_) return;
    btRigidBody& b = *r.body_;
    const btTransform t = ObjectWorld(r.gameObject()) * Translation(r.centerOfMass_);
    b.setWorldTransform(t);
    b.setInterpolationWorldTransform(t);
    if (r.inBulletWorld_) {
        world_->updateSingleAabb(&b);
        if (!r.kinematic_) b.activate(true);
    }
    CaptureWatch(r.watch_, r.gameObject(), nullptr);
    MoveRiders(r);
    aabbsStale_ = true;
}

void PhysicsWorld::Recenter(Rigidbody& r, const Vec3& oldCenter) {
    if (!r.body_) return;
    btRigidBody& b = *r.body_;
    const btTransform object = b.getWorldTransform() * Translation(-oldCenter);
    const btTransform t = object * Translation(r.centerOfMass_);
    b.setWorldTransform(t);
    b.setInterpolationWorldTransform(t);
    for (int i = 0; i < r.compound_->getNumChildShapes(); ++i) {
        const Collider& c = *r.solids_[static_cast<std::size_t>(i)];
        r.compound_->updateChildTransform(
            i, ChildTransform(c, c.relPosition_, c.relRotation_, r.centerOfMass_, c.ShapeCenter()),
            i + 1 == r.compound_->getNumChildShapes());
    }
    r.massDirty_ = true;
    if (r.inBulletWorld_) world_->updateSingleAabb(&b);
}

void PhysicsWorld::ReshapeRiders(Rigidbody& r) {
    std::vector<Collider*> riders = r.solids_;
    riders.insert(riders.end(), r.triggers_.begin(), r.triggers_.end());
    for (Collider* c : riders) Reshape(*c);
}

// --- stepping ---------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    Flush();
    SyncStatics();
    SyncBodies();
    Flush();
}

void PhysicsWorld::SyncStatics() {
    std::vector<Collider*> rescaled;
    for (Collider* c : statics_) {
        const GameObject& go = c->gameObject();
        if (go.layer != c->layer_) {
            c->layer_ = go.layer;
            Refile(c->object_.get());
        }
        if (!WatchChanged(c->watch_, go, nullptr)) continue;
        // A new size, or re-parented under a body: placed again.
        if (Abs(go.transform().lossyScale()) != c->builtScale_ || FindBody(*c)) {
            rescaled.push_back(c);
            continue;
        }
        c->object_->setWorldTransform(ObjectWorld(go) * ColliderOffset(*c, c->ShapeCenter()));
        c->object_->setInterpolationWorldTransform(c->object_->getWorldTransform());
        world_->updateSingleAabb(c->object_.get());
        CaptureWatch(c->watch_, go, nullptr);
        aabbsStale_ = true;
    }
    for (Collider* c : rescaled) Reshape(*c);
}

void PhysicsWorld::SyncBodies() {
    std::vector<Collider*> rescaled;
    for (Rigidbody* r : bodies_) {
        if (!r->body_) continue;
        btRigidBody& b = *r->body_;
        GameObject& go = r->gameObject();
        if (go.layer != r->layer_) {
            r->layer_ = go.layer;
            if (r->inBulletWorld_) Refile(&b);
        }
        if (r->movePosition_ || r->moveRotation_) {
            const btTransform now = b.getWorldTransform() * Translation(-r->centerOfMass_);
            const Vec3 p = r->movePosition_ ? *r->movePosition_ : ToGlm(now.getOrigin());
            const Quat q =
                r->moveRotation_ ? glm::normalize(*r->moveRotation_) : ToGlm(now.getRotation());
            r->movePosition_.reset();
            r->moveRotation_.reset();
            const btTransform t = MakeTransform(p, q) * Translation(r->centerOfMass_);
            b.setWorldTransform(t);  // a kinematic body sweeps from its last pose
            if (!r->kinematic_) {
                b.setInterpolationWorldTransform(t);
                b.activate(true);
            }
            r->movedThisStep_ = true;
        } else if (WatchChanged(r->watch_, go, nullptr)) {
            const Vec3 scale = Abs(go.transform().lossyScale());
            if (scale != r->builtScale_) {
                r->builtScale_ = scale;
                rescaled.insert(rescaled.end(), r->solids_.begin(), r->solids_.end());
                rescaled.insert(rescaled.end(), r->triggers_.begin(), r->triggers_.end());
            }
            const btTransform t = ObjectWorld(go) * Translation(r->centerOfMass_);
            b.setWorldTransform(t);
            if (!r->kinematic_) {
                b.setInterpolationWorldTransform(t);
                b.activate(true);
            }
            CaptureWatch(r->watch_, go, nullptr);
            r->movedThisStep_ = r->kinematic_;
            if (r->inBulletWorld_) world_->updateSingleAabb(&b);
            aabbsStale_ = true;
        }
        // Colliders on child objects of the body: their pose relative to it.
        for (int i = 0; i < static_cast<int>(r->solids_.size()); ++i) {
            Collider* c = r->solids_[static_cast<std::size_t>(i)];
            if (&c->gameObject() == &go || !WatchChanged(c->watch_, c->gameObject(), &go)) continue;
            // A new size, or re-parented away from this body: placed again.
            if (Abs(c->gameObject().transform().lossyScale()) != c->builtScale_ ||
                FindBody(*c) != r) {
                rescaled.push_back(c);
                continue;
            }
            ComputeRelative(*c, *r);
            r->compound_->updateChildTransform(
                i, ChildTransform(*c, c->relPosition_, c->relRotation_, r->centerOfMass_,
                                  c->ShapeCenter()));
            CaptureWatch(c->watch_, c->gameObject(), &go);
            r->massDirty_ = true;
        }
        for (Collider* c : r->triggers_) {
            if (&c->gameObject() == &go || !WatchChanged(c->watch_, c->gameObject(), &go)) continue;
            if (Abs(c->gameObject().transform().lossyScale()) != c->builtScale_ ||
                FindBody(*c) != r) {
                rescaled.push_back(c);
                continue;
            }
            ComputeRelative(*c, *r);
            CaptureWatch(c->watch_, c->gameObject(), &go);
        }
        MoveRiders(*r);
    }
    std::sort(rescaled.begin(), rescaled.end());
    rescaled.erase(std::unique(rescaled.begin(), rescaled.end()), rescaled.end());
    for (Collider* c : rescaled) Reshape(*c);
}

void PhysicsWorld::MoveRiders(Rigidbody& r) {
    if (!r.body_) return;
    for (Collider* c : r.triggers_) {
        c->object_->setWorldTransform(r.body_->getWorldTransform() *
                                      ChildTransform(*c, c->relPosition_, c->relRotation_,
                                                     r.centerOfMass_, c->ShapeCenter()));
        world_->updateSingleAabb(c->object_.get());
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* r : bodies_) {
        if (!r->body_ || !r->inBulletWorld_) continue;
        btRigidBody& b = *r->body_;
        bool write;
        if (r->kinematic_) {
            write = r->movedThisStep_;
        } else {
            const bool active = b.isActive();
            write = active || r->wasActive_;  // the step it fell asleep moved it too
            r->wasActive_ = active;
        }
        r->movedThisStep_ = false;
        if (!write) continue;
        const btTransform t = b.getWorldTransform() * Translation(-r->centerOfMass_);
        GameObject& go = r->gameObject();
        go.transform().SetPositionAndRotation(ToGlm(t.getOrigin()), ToGlm(t.getRotation()));
        CaptureWatch(r->watch_, go, nullptr);
        MoveRiders(*r);
    }
}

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

// --- triggers -------------------------------------------------------------------------

namespace {

struct FoundPair {
    std::uint64_t a, b;
    Collider* ca;
    Collider* cb;
    bool operator<(const FoundPair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const FoundPair& o) const { return a == o.a && b == o.b; }
};

FoundPair MakeFound(Collider* x, Collider* y) {
    return x->id() < y->id() ? FoundPair{x->id(), y->id(), x, y}
                             : FoundPair{y->id(), x->id(), y, x};
}

}  // namespace

std::vector<std::pair<PhysicsWorld::PairKey, PhysicsWorld::TriggerPair>>
PhysicsWorld::TakeTriggerPairsOf(const Collider& c) {
    std::vector<std::pair<PairKey, TriggerPair>> out;
    for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();) {
        if (it->second.a == &c || it->second.b == &c) {
            out.push_back(*it);
            it = triggerPairs_.erase(it);
        } else {
            ++it;
        }
    }
    return out;
}

void PhysicsWorld::DeliverExits(const std::vector<std::pair<PairKey, TriggerPair>>& exits) {
    struct Exit {
        Ref<Collider> a, b;
        bool heardA, heardB;
    };
    std::vector<Exit> refs;
    for (const auto& e : exits)
        refs.push_back({e.second.a, e.second.b, e.second.heardA, e.second.heardB});
    for (Exit& e : refs) {
        if (e.heardA && e.a && e.b) DeliverTrigger(kExit, *e.a, *e.b);
        if (e.heardB && e.a && e.b) DeliverTrigger(kExit, *e.b, *e.a);
    }
}

void PhysicsWorld::DeliverTrigger(int kind, Collider& self, Collider& other) {
    Ref<GameObject> objects[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* r = self.attachedRb_)
        if (&r->gameObject() != &self.gameObject()) objects[1] = &r->gameObject();
    Ref<Collider> otherRef(&other);
    for (auto& objectRef : objects) {
        GameObject* o = objectRef.get();
        if (!o || !o->activeInHierarchy()) continue;
        std::vector<Ref<Behaviour>> targets;
        for (std::size_t i = 0; i < o->componentCount(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->component(i))) targets.emplace_back(b);
        for (auto& ref : targets) {
            Behaviour* b = ref.get();
            if (!b || !otherRef) continue;
            switch (kind) {
                case kEnter:
                    b->SendTriggerEnter(other);
                    break;
                case kStay:
                    b->SendTriggerStay(other);
                    break;
                default:
                    b->SendTriggerExit(other);
                    break;
            }
        }
    }
}

void PhysicsWorld::UpdateTriggers() {
    std::vector<FoundPair> now;
    for (Collider* t : triggers_) {
        auto* ghost = static_cast<btGhostObject*>(t->object_.get());
        const int n = ghost->getNumOverlappingObjects();
        for (int i = 0; i < n; ++i) {
            btCollisionObject* other = ghost->getOverlappingObject(i);
            const Kind k = KindOf(other);
            if (k == kNone) continue;
            if (k == kTrigger && ColliderOf(other)->id() < t->id()) continue;  // done from there
            TouchCallback cb(other);
            world_->contactPairTest(ghost, other, cb);
            for (Collider* hit : cb.hits)
                if (hit && hit != t) now.push_back(MakeFound(t, hit));
        }
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());

    // Compare with the pairs of the last step.
    std::vector<std::pair<PairKey, TriggerPair>> exits;
    std::vector<std::pair<PairKey, std::pair<Ref<Collider>, Ref<Collider>>>> enters, stays;
    auto it = triggerPairs_.begin();
    std::size_t j = 0;
    while (it != triggerPairs_.end() || j < now.size()) {
        const bool haveOld = it != triggerPairs_.end();
        const bool haveNew = j < now.size();
        if (haveOld && haveNew && it->first.a == now[j].a && it->first.b == now[j].b) {
            stays.push_back({it->first, {it->second.a, it->second.b}});
            ++it;
            ++j;
        } else if (haveOld && (!haveNew || it->first < PairKey{now[j].a, now[j].b})) {
            exits.push_back(*it);
            it = triggerPairs_.erase(it);
        } else {
            enters.push_back({PairKey{now[j].a, now[j].b}, {now[j].ca, now[j].cb}});
            ++j;
        }
    }

    DeliverExits(exits);
    for (auto& [key, pair] : enters) {
        Collider* a = pair.first.get();
        Collider* b = pair.second.get();
        if (!a || !b || a->world_ != this || b->world_ != this) continue;
        triggerPairs_.emplace(key, TriggerPair{a, b, true, false});
        DeliverTrigger(kEnter, *a, *b);
        auto found = triggerPairs_.find(key);
        if (!pair.first || !pair.second || found == triggerPairs_.end()) continue;
        found->second.heardB = true;
        DeliverTrigger(kEnter, *b, *a);
    }
    auto stillPaired = [this](const PairKey& key) { return triggerPairs_.count(key) != 0; };
    for (auto& [key, pair] : stays) {
        if (!pair.first || !pair.second || !stillPaired(key)) continue;
        DeliverTrigger(kStay, *pair.first, *pair.second);
        if (!pair.first || !pair.second || !stillPaired(key)) continue;
        DeliverTrigger(kStay, *pair.second, *pair.first);
    }
}

// --- collisions -----------------------------------------------------------------------

namespace {

struct Touch {
    Collider* a = nullptr;
    Collider* b = nullptr;
    Vec3 impulseOnA{0, 0, 0};
    std::vector<ContactPoint> contactsOnA;  // normals toward a
};

void Notify(const std::vector<Rigidbody::CollisionListener>& listeners, const Collision& c) {
    const auto copy = listeners;  // a listener may change the list
    for (const auto& fn : copy)
        if (fn) fn(c);
}

}  // namespace

void PhysicsWorld::UpdateCollisions() {
    bool listening = false;
    for (Rigidbody* r : bodies_)
        if (r->hasCollisionListeners()) {
            listening = true;
            break;
        }
    if (!listening && collisionPairs_.empty()) return;

    std::map<PairKey, Touch> now;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const Kind k0 = KindOf(o0), k1 = KindOf(o1);
        if (k0 == kNone || k1 == kNone || k0 == kTrigger || k1 == kTrigger) continue;
        Rigidbody* r0 = k0 == kBody ? BodyOf(o0) : nullptr;
        Rigidbody* r1 = k1 == kBody ? BodyOf(o1) : nullptr;
        if (!(r0 && r0->hasCollisionListeners()) && !(r1 && r1->hasCollisionListeners())) continue;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > kTouchSlop) continue;
            Collider* c0 = Access::Resolve(o0, nullptr, p.m_index0);
            Collider* c1 = Access::Resolve(o1, nullptr, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool zeroIsA = c0->id() < c1->id();
            const PairKey key = zeroIsA ? PairKey{c0->id(), c1->id()} : PairKey{c1->id(), c0->id()};
            Touch& t = now[key];
            t.a = zeroIsA ? c0 : c1;
            t.b = zeroIsA ? c1 : c0;
            // The normal on B points from body 1 toward body 0.
            const Vec3 normalTo0 = ToGlm(p.m_normalWorldOnB);
            const Vec3 normalToA = zeroIsA ? normalTo0 : -normalTo0;
            t.impulseOnA += normalToA * p.getAppliedImpulse();
            t.contactsOnA.push_back(
                {ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), normalToA,
                 p.getDistance()});
        }
    }

    struct Event {
        int kind;
        Ref<Collider> a, b;
        Touch touch;
    };
    std::vector<Event> events;
    for (auto it = collisionPairs_.begin(); it != collisionPairs_.end();) {
        if (!now.count(it->first)) {
            events.push_back({kExit, it->second.a, it->second.b, Touch{}});
            it = collisionPairs_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [key, t] : now) {
        const bool known = collisionPairs_.count(key) != 0;
        if (!known) collisionPairs_.emplace(key, CollisionPair{t.a, t.b});
        events.push_back({known ? kStay : kEnter, t.a, t.b, std::move(t)});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        const int rx = x.kind == kExit ? 0 : x.kind == kEnter ? 1 : 2;
        const int ry = y.kind == kExit ? 0 : y.kind == kEnter ? 1 : 2;
        return rx < ry;
    });

    for (Event& e : events) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? e.a.get() : e.b.get();
            Collider* other = side == 0 ? e.b.get() : e.a.get();
            if (!self || !other) break;
            Rigidbody* mine = self->attachedRb_;
            if (!mine || !mine->hasCollisionListeners()) continue;
            Rigidbody* theirs = other->attachedRb_;
            Collision c;
            c.collider = other;
            c.rigidbody = theirs;
            c.thisCollider = self;
            const Vec3 vMine = e.kind == kExit ? mine->velocity() : mine->preStepVelocity_;
            const Vec3 vTheirs =
                theirs ? (e.kind == kExit ? theirs->velocity() : theirs->preStepVelocity_)
                       : Vec3(0);
            c.relativeVelocity = vMine - vTheirs;
            c.impulse = side == 0 ? e.touch.impulseOnA : -e.touch.impulseOnA;
            c.contacts = e.touch.contactsOnA;
            if (side == 1)
                for (ContactPoint& cp : c.contacts) cp.normal = -cp.normal;
            Ref<Rigidbody> keep(mine);
            const auto& list = e.kind == kEnter  ? mine->onCollisionEnter
                               : e.kind == kStay ? mine->onCollisionStay
                                                 : mine->onCollisionExit;
            Notify(list, c);
            if (!keep) continue;
        }
    }
}

// --- queries --------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const RaycastQuery& query, RaycastHit& hit) {
    if (!stepping_) {
        Flush();
        if (aabbsStale_) RefreshAabbs();
    }
    return RaycastNow(query, hit, nullptr);
}

bool PhysicsWorld::RaycastNow(const RaycastQuery& query, RaycastHit& hit,
                              btCollisionObject** object) {
    const float len2 = glm::dot(query.direction, query.direction);
    if (!(len2 > 0) || !(query.maxDistance > 0)) return false;
    const Vec3 dir = query.direction / std::sqrt(len2);
    const float length = std::min(query.maxDistance, kMaxRayLength);
    const btVector3 from = ToBt(query.origin);
    const btVector3 to = ToBt(query.origin + dir * length);
    ClosestRay cb(from, to, query);
    world_->rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.collider) return false;
    hit.point = ToGlm(cb.m_hitPointWorld);
    const Vec3 n = ToGlm(cb.m_hitNormalWorld);
    hit.normal = glm::dot(n, n) > 0 ? glm::normalize(n) : -dir;
    hit.distance = cb.m_closestHitFraction * length;
    hit.collider = cb.collider;
    hit.rigidbody = cb.collider->attachedRb_;
    if (object) *object = const_cast<btCollisionObject*>(cb.m_collisionObject);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const RaycastQuery& query) {
    std::vector<RaycastHit> out;
    if (!stepping_) {
        Flush();
        if (aabbsStale_) RefreshAabbs();
    }
    const float len2 = glm::dot(query.direction, query.direction);
    if (!(len2 > 0) || !(query.maxDistance > 0)) return out;
    const Vec3 dir = query.direction / std::sqrt(len2);
    const float length = std::min(query.maxDistance, kMaxRayLength);
    const btVector3 from = ToBt(query.origin);
    const btVector3 to = ToBt(query.origin + dir * length);
    AllRays cb(from, to, query);
    world_->rayTest(from, to, cb);
    for (const auto& h : cb.hits) {
        RaycastHit r;
        r.point = query.origin + dir * (h.fraction * length);
        const Vec3 n = ToGlm(h.normal);
        r.normal = glm::dot(n, n) > 0 ? glm::normalize(n) : -dir;
        r.distance = h.fraction * length;
        r.collider = h.collider;
        r.rigidbody = h.collider->attachedRb_;
        out.push_back(r);
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) {
        return x.distance != y.distance ? x.distance < y.distance
                                        : x.collider->id() < y.collider->id();
    });
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    if (!stepping_) {
        Flush();
        if (aabbsStale_) RefreshAabbs();
    }
    btSphereShape sphere(std::max(radius, 0.0f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(Translation(center));
    OverlapCallback cb(&probe, mask, triggers);
    world_->contactTest(&probe, cb);
    std::vector<Collider*> out = std::move(cb.found);
    std::sort(out.begin(), out.end(),
              [](const Collider* x, const Collider* y) { return x->id() < y->id(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, LayerMask mask,
                               QueryTriggers triggers) {
    return !OverlapSphere(center, radius, mask, triggers).empty();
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
