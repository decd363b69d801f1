/*
 * Turns ray and sphere tests of the Bullet world into hits on game-side colliders. Filtering has
 * two stages: QueryAccepts drops whole objects before any shape is tested, then the callbacks
 * resolve each contact to a collider and check its own layer. The public queries call Flush and
 * refresh stale boxes first, unless a step is running; RaycastNow, GatherRayCandidates and
 * RaycastAmong do neither and take the world as it stands. The closest-hit rays share RayEnds for
 * the segment and TakeClosest for the result, so they agree on units and on what counts as no hit.
 */
#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_detail.h"
#include "platform/physics/rigidbody.h"

// The physics world's queries: raycasts and sphere overlaps.

namespace rb {

using namespace physics_detail;

namespace {

// Coarse filter on a whole Bullet object. One body can carry colliders on different layers, so a
// solid body passes whatever its own layer: with a mask for layer 3 alone, a body on layer 0 is
// still let through because a child collider may be on layer 3. Callers must therefore test the
// resolved collider's layer afterwards.
inline bool QueryAccepts(const btCollisionObject* o, LayerMask mask, QueryTriggers triggers,
                         const Rigidbody* ignore) {
    Desc d;
    if (!Describe(o, d)) return false;
    if (d.trigger && triggers == QueryTriggers::Ignore) return false;
    // Comes before the layer test, so the ignored body is dropped whatever the mask says.
    if (ignore && d.body == ignore) return false;
    if (!d.body || d.trigger) return (mask & LayerBit(d.layer)) != 0;
    return true;  // a body: its colliders are tested one by one
}

// Bullet's compound ray test reports a child hit as shape part -1 with the child's index in the
// triangle field. A triangle mesh uses the same field for a real triangle, with parts counted from
// 0, and that number must not be taken for a child; such hits, and shapes with no local info, give
// -1.
inline int ChildIndexOf(const btCollisionWorld::LocalRayResult& r) {
    const auto* info = r.m_localShapeInfo;
    return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

// Keeps the nearest accepted hit. The base class stores the fraction, point, normal and object;
// this adds the collider, set together with them so that they describe the same hit.
struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, const RaycastQuery& q)
        : ClosestRayResultCallback(from, to), query(q) {}
    // Held by reference: the query must outlive the callback, which lives on the stack of the
    // function casting the ray.
    const RaycastQuery& query;
    Collider* collider = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                            query.layerMask, query.triggers, query.ignoreBody);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = Access::Resolve(r.m_collisionObject, nullptr, ChildIndexOf(r));
        // Returning the unchanged fraction keeps a rejected collider from shortening the ray. If
        // one on a masked-out layer is met at 0.3, the limit stays at 1 and an accepted collider
        // at 0.6 is still found.
        if (!c || !(query.layerMask & LayerBit(Access::Layer(*c)))) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
};

// Gathers one hit per collider along the whole ray. m_closestHitFraction is not lowered here, so
// Bullet goes on testing objects behind the ones already hit.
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
        // Bullet may give the normal in the object's own space; the object's rotation then brings
        // it into world space.
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        m_collisionObject = r.m_collisionObject;  // marks hasHit()
        // A mesh or several parts can report the same collider more than once. The nearest report
        // wins: fractions 0.7 and then 0.2 leave one entry at 0.2.
        for (Hit& h : hits)
            if (h.collider == c) {
                if (r.m_hitFraction < h.fraction) h = {c, r.m_hitFraction, n};
                return m_closestHitFraction;
            }
        hits.push_back({c, r.m_hitFraction, n});
        return m_closestHitFraction;
    }
};

// Collects the colliders touching the probe. Bullet calls it once per contact point, so found may
// hold duplicates, which OverlapSphere removes.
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
        // Bullet also reports points where the shapes are close but still apart; a positive
        // distance is such a gap and not an overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe may come as either side of the pair, so the other side is picked by comparing
        // objects. Its shape and child index must be taken from that same side, or the wrong
        // collider would be resolved.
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

}  // namespace

// --- queries --------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const RaycastQuery& query, RaycastHit& hit) {
    // The ray test finds objects by their broadphase boxes, so these must be current. Flush goes
    // first so that the flag is read after any change it makes. During a step both are skipped and
    // the query sees the world as it is.
    if (!stepping_) {
        Flush();
        if (aabbsStale_) RefreshAabbs();
    }
    return RaycastNow(query, hit, nullptr);
}

namespace {

// The two ends of a query's ray, clipped to the longest ray; false for no ray.
bool RayEnds(const RaycastQuery& query, Vec3& dir, float& length, btVector3& from, btVector3& to) {
    // Normalizing makes maxDistance count in world units whatever the direction's length:
    // direction (0,0,2) with maxDistance 5 has len2 4, dir (0,0,1) and an end 5 units from the
    // origin. The cap at kMaxRayLength keeps the end finite for an infinite distance.
    const float len2 = glm::dot(query.direction, query.direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(len2 > 0) || !(query.maxDistance > 0)) return false;
    dir = query.direction / std::sqrt(len2);
    length = std::min(query.maxDistance, kMaxRayLength);
    from = ToBt(query.origin);
    to = ToBt(query.origin + dir * length);
    return true;
}

// The closest hit of a finished ray test, as a RaycastHit.
bool TakeClosest(const ClosestRay& cb, const Vec3& dir, float length, RaycastHit& hit,
                 btCollisionObject** object) {
    // Leaves hit and object untouched when nothing was hit, so callers may rely on them only after
    // true.
    if (!cb.hasHit() || !cb.collider) return false;
    hit.point = ToGlm(cb.m_hitPointWorld);
    const Vec3 n = ToGlm(cb.m_hitNormalWorld);
    // A zero normal cannot be normalized without producing NaN; the result then faces back along
    // the ray.
    hit.normal = glm::dot(n, n) > 0 ? glm::normalize(n) : -dir;
    // The fraction runs over the clipped segment, so 0.25 of a length of 40 is a distance of 10.
    hit.distance = cb.m_closestHitFraction * length;
    hit.collider = cb.collider;
    hit.rigidbody = cb.collider->attachedRigidbody();
    if (object) *object = const_cast<btCollisionObject*>(cb.m_collisionObject);
    return true;
}

// Applies the object filter while the broadphase lists what overlaps a box. The pointers are
// borrowed from the world and hold only while those objects exist.
struct Candidates final : btBroadphaseAabbCallback {
    Candidates(const RaycastQuery& q, std::vector<btCollisionObject*>& o) : query(q), out(o) {}
    const RaycastQuery& query;
    std::vector<btCollisionObject*>& out;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (QueryAccepts(o, query.layerMask, query.triggers, query.ignoreBody)) out.push_back(o);
        return true;
    }
};

}  // namespace

// Casts without settling pending changes, so the caller must have done that or accept the current
// state. The counter rises even for a query that RayEnds refuses.
bool PhysicsWorld::RaycastNow(const RaycastQuery& query, RaycastHit& hit,
                              btCollisionObject** object) {
    ++raycastCount_;
    Vec3 dir;
    float length;
    btVector3 from, to;
    if (!RayEnds(query, dir, length, from, to)) return false;
    ClosestRay cb(from, to, query);
    world_->rayTest(from, to, cb);
    return TakeClosest(cb, dir, length, hit, object);
}

// The box must enclose every ray later passed to RaycastAmong with this list, since objects
// outside it are not considered there. Earlier contents of out are discarded.
void PhysicsWorld::GatherRayCandidates(const Vec3& min, const Vec3& max, const RaycastQuery& query,
                                       std::vector<btCollisionObject*>& out) {
    out.clear();
    Candidates cb(query, out);
    world_->getBroadphase()->aabbTest(ToBt(min), ToBt(max), cb);
}

// Casts against a gathered list instead of the whole broadphase. The trigger and ignoreBody rules
// were applied while gathering and are not checked again, so the query must agree with the one
// used there; the layer mask is still tested per collider.
bool PhysicsWorld::RaycastAmong(const std::vector<btCollisionObject*>& candidates,
                                const RaycastQuery& query, RaycastHit& hit,
                                btCollisionObject** object) {
    ++raycastCount_;
    Vec3 dir;
    float length;
    btVector3 from, to;
    if (!RayEnds(query, dir, length, from, to)) return false;
    ClosestRay cb(from, to, query);
    // Each candidate as Bullet's own ray test takes the objects its broadphase finds:
    // those whose box the ray meets, against the object's shape where it stands now.
    btVector3 along = to - from;
    along.normalize();
    btVector3 inverse;
    unsigned signs[3];
    for (int i = 0; i < 3; ++i) {
        // Reciprocals let the box test multiply instead of divide, and an axis the ray does not
        // move along gets a huge value in place of a division by zero. The signs choose which face
        // of the box is met first.
        inverse[i] = along[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / along[i];
        signs[i] = inverse[i] < btScalar(0);
    }
    // As along has unit length, this is the ray's length. For a segment of (0,6,8), along is
    // (0,0.6,0.8) and lambdaMax is 10.
    const btScalar lambdaMax = along.dot(to - from);
    const btTransform fromPose(btQuaternion::getIdentity(), from);
    const btTransform toPose(btQuaternion::getIdentity(), to);
    for (btCollisionObject* o : candidates) {
        // A hit at the very start cannot be beaten, so the rest is skipped.
        if (cb.m_closestHitFraction == btScalar(0)) break;
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        // An object without a proxy is not in the broadphase at present, for example because it
        // was removed after gathering.
        if (!proxy) continue;
        const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
        btScalar tmin = 1;
        if (!btRayAabb2(from, inverse, signs, bounds, tmin, 0, lambdaMax)) continue;
        // The shared callback carries the best fraction from one candidate to the next, so a
        // farther hit does not replace a nearer one.
        btCollisionWorld::rayTestSingle(fromPose, toPose, o, o->getCollisionShape(),
                                        o->getWorldTransform(), cb);
    }
    return TakeClosest(cb, dir, length, hit, object);
}

// Returns one hit per collider, nearest first, or an empty list for a zero direction or distance.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const RaycastQuery& query) {
    std::vector<RaycastHit> out;
    ++raycastCount_;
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
    // The id breaks ties, so the order does not depend on how the broadphase visits objects.
    // Distances 4, 2, 2 with ids 1, 9, 3 come out as ids 3, 9, 1.
    std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) {
        return x.distance != y.distance ? x.distance < y.distance
                                        : x.collider->id() < y.collider->id();
    });
    return out;
}

// Lists each touching collider once, in id order. The probe and its shape live on the stack and
// are not added to the world, so nothing needs removing afterwards.
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    if (!stepping_) {
        Flush();
        if (aabbsStale_) RefreshAabbs();
    }
    // A negative radius is treated as zero.
    btSphereShape sphere(std::max(radius, 0.0f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(Translation(center));
    OverlapCallback cb(&probe, mask, triggers);
    world_->contactTest(&probe, cb);
    std::vector<Collider*> out = std::move(cb.found);
    // Sorting also brings duplicates together, as std::unique needs: ids 7, 3, 7 become 3, 7, 7
    // and then 3, 7.
    std::sort(out.begin(), out.end(),
              [](const Collider* x, const Collider* y) { return x->id() < y->id(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Builds the full sorted list just to see whether it is empty, so it costs as much as
// OverlapSphere.
bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, LayerMask mask,
                               QueryTriggers triggers) {
    return !OverlapSphere(center, radius, mask, triggers).empty();
}

}  // namespace rb
