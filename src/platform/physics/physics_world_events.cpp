/*
 * Turns what Bullet reports after a step into enter, stay and exit messages, once for trigger
 * overlaps and once for solid contacts. Both halves gather the pairs touching now, keyed by
 * collider ids with the smaller id first, and compare them with the pairs remembered in
 * triggerPairs_ or collisionPairs_. Exits go out first, then enters, then stays. The handlers may
 * destroy or unregister colliders, so pairs are held as Refs during delivery and tested again
 * before use.
 */
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <algorithm>
#include <map>

#include "platform/core/behaviour.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_detail.h"
#include "platform/physics/rigidbody.h"

// The physics world's events: trigger overlaps found and delivered after each step,
// then collision contacts reported to the bodies' listeners.

namespace rb {

using namespace physics_detail;

namespace {

// Collects the colliders of `target` that touch the other object (distance <= 0).
struct TouchCallback final : btCollisionWorld::ContactResultCallback {
    explicit TouchCallback(const btCollisionObject* t) : target(t) {}
    const btCollisionObject* target;
    std::vector<Collider*> hits;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        // A positive distance is a gap: Bullet can report points for shapes that are near but
        // still apart, and these are dropped.
        if (cp.getDistance() > 0) return 0;
        // Bullet may hand over the two objects in either order, so the target's side is worked out
        // for each point, and shape and index are both taken from that side.
        const bool first = w0->getCollisionObject() == target;
        const btCollisionObjectWrapper* w = first ? w0 : w1;
        Collider* c = Access::Resolve(target, w->getCollisionShape(), first ? index0 : index1);
        if (c && std::find(hits.begin(), hits.end(), c) == hits.end()) hits.push_back(c);
        return 0;
    }
};

constexpr float kTouchSlop = 0.01f;  // a manifold point this close counts as touching

enum TriggerEvent { kEnter, kStay, kExit };

}  // namespace

// --- triggers -------------------------------------------------------------------------

namespace {

// Compares by ids only, a before b, so that the same pair found twice counts as equal and the list
// sorts in the order the merge in UpdateTriggers needs.
struct FoundPair {
    std::uint64_t a, b;
    Collider* ca;
    Collider* cb;
    bool operator<(const FoundPair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const FoundPair& o) const { return a == o.a && b == o.b; }
};

// Ids 9 and 4 give a = 4, b = 9 whichever collider is passed first.
FoundPair MakeFound(Collider* x, Collider* y) {
    return x->id() < y->id() ? FoundPair{x->id(), y->id(), x, y}
                             : FoundPair{y->id(), x->id(), y, x};
}

}  // namespace

// Removes the pairs c belongs to and returns them instead of sending exits itself, so that
// Unregister can finish its bookkeeping before any handler runs.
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

// Only a side that was told of the enter is told of the exit. All pairs are turned into Refs
// before the first message, because a handler may destroy a collider of a later pair, which is
// then skipped.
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

// Tells the behaviours on self's own object and, if its rigidbody sits on another object, those
// there too, so a trigger on a child also reaches the scripts beside the body. Inactive objects
// are left out.
void PhysicsWorld::DeliverTrigger(int kind, Collider& self, Collider& other) {
    Ref<GameObject> objects[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* r = self.attachedRb_)
        if (&r->gameObject() != &self.gameObject()) objects[1] = &r->gameObject();
    Ref<Collider> otherRef(&other);
    for (auto& objectRef : objects) {
        GameObject* o = objectRef.get();
        if (!o || !o->activeInHierarchy()) continue;
        // Listed before the first call, since a handler may add or remove components and shift the
        // indices. A behaviour that is gone by its turn is skipped.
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

// The search and the merge call no game code, so iterators and triggers_ stay valid there. From
// DeliverExits on, any message may change the world.
void PhysicsWorld::UpdateTriggers() {
    std::vector<FoundPair> now;
    for (Collider* t : triggers_) {
        auto* ghost = static_cast<btGhostObject*>(t->object_.get());
        const int n = ghost->getNumOverlappingObjects();
        for (int i = 0; i < n; ++i) {
            btCollisionObject* other = ghost->getOverlappingObject(i);
            const Kind k = KindOf(other);
            if (k == kNone) continue;
            // With triggers 3 and 8 overlapping, 8 skips the pair and 3 tests it.
            if (k == kTrigger && ColliderOf(other)->id() < t->id()) continue;  // done from there
            // The ghost's list comes from overlapping bounding boxes, so the shapes themselves are
            // tested here. For a body this also tells which of its colliders are touched.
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
    // Walks two sorted lists side by side. With old pairs (1,2), (3,4) and new pairs (3,4), (5,6),
    // the first exits, (3,4) stays and (5,6) enters. PairKey must order by a, then b, as FoundPair
    // does.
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
        // Stored before the call and marked as heard by a alone. If the handler unregisters one of
        // the two, the exit then goes to a but not to b, which has not yet had its enter.
        triggerPairs_.emplace(key, TriggerPair{a, b, true, false});
        DeliverTrigger(kEnter, *a, *b);
        // Looked up again because the handler may have caused the entry to be erased.
        auto found = triggerPairs_.find(key);
        if (!pair.first || !pair.second || found == triggerPairs_.end()) continue;
        found->second.heardB = true;
        DeliverTrigger(kEnter, *b, *a);
    }
    auto stillPaired = [this](const PairKey& key) { return triggerPairs_.count(key) != 0; };
    for (auto& [key, pair] : stays) {
        // A pair erased by an earlier handler has already ended and must not get a stay after its
        // exit.
        if (!pair.first || !pair.second || !stillPaired(key)) continue;
        DeliverTrigger(kStay, *pair.first, *pair.second);
        if (!pair.first || !pair.second || !stillPaired(key)) continue;
        DeliverTrigger(kStay, *pair.second, *pair.first);
    }
}

// --- collisions -----------------------------------------------------------------------

namespace {

// Adds up the contact points of one collider pair, as seen from a. Delivery flips the signs for b.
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
    // Remembered pairs alone still let the work go on, so that they are cleared once the last
    // listener is gone.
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
        // Pairs with no listening body are not remembered, so a listener added while two bodies
        // already touch first gets an enter, not a stay.
        if (!(r0 && r0->hasCollisionListeners()) && !(r1 && r1->hasCollisionListeners())) continue;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > kTouchSlop) continue;
            Collider* c0 = Access::Resolve(o0, nullptr, p.m_index0);
            Collider* c1 = Access::Resolve(o1, nullptr, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool zeroIsA = c0->id() < c1->id();
            const PairKey key = zeroIsA ? PairKey{c0->id(), c1->id()} : PairKey{c1->id(), c0->id()};
            // The first point creates the entry, and further points add to it, even from another
            // manifold.
            Touch& t = now[key];
            t.a = zeroIsA ? c0 : c1;
            t.b = zeroIsA ? c1 : c0;
            // The normal on B points from body 1 toward body 0.
            const Vec3 normalTo0 = ToGlm(p.m_normalWorldOnB);
            // If c0 has id 7 and c1 has id 2, a is c1, so the normal is turned round to point
            // toward it.
            const Vec3 normalToA = zeroIsA ? normalTo0 : -normalTo0;
            // Points with impulses 2 and 3 along the same normal add up to 5. Friction is not part
            // of this value.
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
            // An ended pair has no points left, so its exit carries zero impulse and no contacts.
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
    // The enum's own order would put exits last, hence the ranks 0, 1, 2. A stable sort keeps the
    // gathered order within each kind.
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
            // An exit reads the velocities as they are now, while enter and stay use
            // preStepVelocity_. An other side without a rigidbody counts as standing still, so
            // against a static collider the result is the body's own velocity.
            const Vec3 vMine = e.kind == kExit ? mine->velocity() : mine->preStepVelocity_;
            const Vec3 vTheirs =
                theirs ? (e.kind == kExit ? theirs->velocity() : theirs->preStepVelocity_)
                       : Vec3(0);
            c.relativeVelocity = vMine - vTheirs;
            // An impulse of 4 upward on a is reported as 4 downward on b, and the normals turn
            // with it.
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

}  // namespace rb
