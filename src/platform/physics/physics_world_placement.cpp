/*
 * Keeps Bullet's objects in line with the registered colliders and rigidbodies. Registering only
 * queues; Flush creates the waiting bodies first, then places the waiting colliders as static
 * objects, trigger ghosts or children of a body's compound shape, and last adds bodies to Bullet
 * or updates their mass. Unplace undoes a placement, and a collider that must change goes through
 * it and back into the queue. The index fields let objects leave their lists without a search, so
 * they must match the list positions.
 */
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_detail.h"
#include "platform/physics/rigidbody.h"

// The physics world's registration and placement: colliders and bodies joining and
// leaving, the Bullet objects made for them, bodies' mass, re-filing on a layer change.

namespace rb {

using namespace physics_detail;

namespace {

// Bullet lets a body fall asleep only after it has stayed below both speeds for a while.
constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s

}  // namespace

// --- registration ----------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
    if (c.world_) return;
    c.world_ = this;
    // Taken before the push, so it is the slot the collider is about to get: 2 for the third one.
    // SwapRemove does nothing if the index and the slot disagree.
    c.registryIndex_ = colliders_.size();
    colliders_.push_back(&c);
    c.pending_ = true;
    pendingColliders_.push_back(&c);
}

// The trigger pairs are taken out first and their exits sent last, when c has left the lists, so
// handlers see a world without it. With quiet set they are dropped unsent. Collision pairs are
// erased without an exit in either case.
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
    // The riders are a copy because Unplace edits solids_ and triggers_ during the loop.
    riders.insert(riders.end(), r.triggers_.begin(), r.triggers_.end());
    for (Collider* c : riders) {
        Unplace(*c);
        if (c->world_ == this && !c->pending_) {
            c->pending_ = true;
            pendingColliders_.push_back(c);
        }
    }
    // The body must leave Bullet before it is destroyed, and it goes before the compound shape it
    // points at.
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

// The collider leaves Bullet at once, and its new shape is built when Flush places it again. Until
// then it collides with nothing.
void PhysicsWorld::Reshape(Collider& c) {
    if (c.world_ != this) return;
    Unplace(c);
    c.shapeDirty_ = true;
    if (!c.pending_) {
        c.pending_ = true;
        pendingColliders_.push_back(&c);
    }
}

// Keeps body_ and its compound shape. The next Flush finds the body outside Bullet and adds it
// again, choosing its collision group afresh from kinematic_.
void PhysicsWorld::Requeue(Rigidbody& r) {
    if (r.world_ != this || !r.body_) return;
    RemoveBodyFromBullet(r);
    r.massDirty_ = true;
}

// --- placement ---------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
    // Climbs from the collider's own object to the root, so the nearest body wins. A rigidbody
    // whose body_ is not made yet is passed over, which is why Flush creates bodies before it
    // places colliders.
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        for (std::size_t i = 0; i < o->componentCount(); ++i)
            if (auto* r = dynamic_cast<Rigidbody*>(o->component(i)))
                if (r->world_ == this && r->body_) return r;
    return nullptr;
}

void PhysicsWorld::Flush() {
    // A call during a step or from within Flush does nothing; the queues wait for the next one.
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
    // Must follow the bodies, because CreateBody puts colliders into this queue.
    if (!pendingColliders_.empty()) {
        auto list = std::move(pendingColliders_);
        pendingColliders_.clear();
        // Id order makes the order of a compound's children independent of the order of queueing.
        // UpdateMass takes friction from the first child, so that order has an effect.
        std::sort(list.begin(), list.end(), byId);
        for (Collider* c : list)
            if (c->world_ == this && c->pending_) Place(*c);
    }
    // Comes last because the inertia is worked out from the child shapes, which are now attached.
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
    // The scale is built into the shape, so a new size needs a new shape. Signs are dropped: going
    // from 2 to -2 keeps the old one.
    if (c.shapeDirty_ || !c.shape_ || scale != c.builtScale_) {
        // Nothing in Bullet may still point at the old shape, so a placed collider has to go
        // through Unplace before it is queued.
        c.shape_.reset();
        c.shape_ = c.BuildShape(scale);
        c.builtScale_ = scale;
        c.shapeDirty_ = false;
        if (c.shape_) c.shape_->setUserPointer(&c);
    }
    if (!c.shape_) return;  // nothing to collide with; stays registered
    // Triggers come first: even below a body they become ghosts, not children, and so add nothing
    // to its inertia.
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
            // Bullet holds a plain pointer, so the object is removed from the world before it is
            // destroyed.
            world_->removeCollisionObject(c.object_.get());
            c.object_.reset();
            SwapRemove(statics_, &c, &Collider::staticIndex_);
            break;
        case Collider::Placement::Trigger:
            world_->removeCollisionObject(c.object_.get());
            c.object_.reset();
            SwapRemove(triggers_, &c, &Collider::triggerIndex_);
            // Besides triggers_, a trigger is in one more list: its body's, or statics_ if it has
            // no body.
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
            // Position i in solids_ must be child i, as Recenter relies on it. Removing A from A,
            // B, C leaves C, B.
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
    // Mass 0 makes this a static body in Bullet.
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
    // No stop object: a move of any ancestor moves a static collider, so the whole chain to the
    // root is watched.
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
    // The pose in the body's frame, with lengths still in world units. For an unrotated body at
    // (10,0,0), a collider at (12,0,0) gives (2,0,0).
    c.relPosition_ = inv * (ct.position() - rt.position());
    c.relRotation_ = glm::normalize(inv * ct.rotation());
}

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
        // The body's Bullet transform sits at the centre of mass, which ChildTransform subtracts
        // again.
        ghost->setWorldTransform(
            r->body_->getWorldTransform() *
            ChildTransform(c, c.relPosition_, c.relRotation_, r->centerOfMass_, c.ShapeCenter()));
        r->triggers_.push_back(&c);
        // The watch stops below the body, because the body's own movement leaves the relative pose
        // unchanged.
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
    // Mass and inertia are provisional, since the compound is still empty. UpdateMass sets the
    // real values before the body joins Bullet.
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
    // Bullet's origin for a body is its centre of mass. An unrotated object at (0,5,0) with centre
    // (0,1,0) puts the body at (0,6,0).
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
            // A collider may so far be static or belong to an outer body. Unplacing and queueing
            // it makes Place look for the nearest body again.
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
        // An inertia set explicitly wins over the one from the shapes. With no shapes, a mass of 3
        // gives 0.5 on each axis.
        if (r.inertia_)
            inertia = ToBt(*r.inertia_);
        else if (r.compound_->getNumChildShapes() > 0)
            r.compound_->calculateLocalInertia(r.mass_, inertia);
        else
            inertia = btVector3(1, 1, 1) * (r.mass_ / 6.0f);  // a unit cube
    }
    b.setMassProps(r.kinematic_ ? 0 : r.mass_, inertia);
    // setMassProps marks a body of mass 0 as static, so the flags are corrected after it, leaving
    // a kinematic body only kinematic.
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (r.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
    b.updateInertiaTensor();
    if (!r.solids_.empty()) {
        // A Bullet body has a single friction and restitution, so the first solid collider decides
        // for all of them.
        b.setFriction(r.solids_.front()->friction_);
        b.setRestitution(r.solids_.front()->bounciness_);
    }
    r.ApplyFactors();
    r.ApplyGravityFlag();
    r.massDirty_ = false;
}

void PhysicsWorld::AddBodyToBullet(Rigidbody& r) {
    btRigidBody& b = *r.body_;
    // addRigidBody looks at the body's flags to tell static bodies from moving ones, so these must
    // be final before it is called.
    UpdateMass(r);
    b.setInterpolationWorldTransform(b.getWorldTransform());
    world_->addRigidBody(&b, r.kinematic_ ? physics_groups::kKinematic : physics_groups::kDynamic,
                         physics_groups::kSolidMask);
    r.inBulletWorld_ = true;
    r.ApplyGravityFlag();  // addRigidBody sets the world's gravity on every body
    // The state is forced because setActivationState would not take a body out of
    // DISABLE_DEACTIVATION.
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

// Removing the object drops its broadphase pairs, and adding it back makes Bullet filter each
// neighbour anew.
void PhysicsWorld::Refile(btCollisionObject* o) {
    btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    if (!proxy) return;
    // Group and mask are copied now because the removal destroys the proxy.
    const int group = proxy->m_collisionFilterGroup;
    const int mask = proxy->m_collisionFilterMask;
    const int state = o->getActivationState();
    world_->removeCollisionObject(o);
    if (btRigidBody* b = btRigidBody::upcast(o))
        world_->addRigidBody(b, group, mask);
    else
        world_->addCollisionObject(o, group, mask);
    // Puts the saved state back, so sleeping bodies stay asleep and ghosts keep the state
    // PlaceTrigger gave them.
    o->forceActivationState(state);
    if (KindOf(o) == kBody) BodyOf(o)->ApplyGravityFlag();
}

void PhysicsWorld::RefileAll() {
    layersDirty_ = false;
    std::vector<btCollisionObject*> all;
    // Refile reorders Bullet's own array, so looping over it directly could skip some objects and
    // repeat others.
    for (int i = 0; i < world_->getNumCollisionObjects(); ++i)
        all.push_back(world_->getCollisionObjectArray()[i]);
    for (btCollisionObject* o : all) Refile(o);
}

void PhysicsWorld::Recenter(Rigidbody& r, const Vec3& oldCenter) {
    if (!r.body_) return;
    btRigidBody& b = *r.body_;
    // Expects centerOfMass_ to hold the new centre already. A body at (0,6,0) with old centre
    // (0,1,0) means an object at (0,5,0); a new centre of (0,2,0) moves the body to (0,7,0) while
    // the object stays put.
    const btTransform object = b.getWorldTransform() * Translation(-oldCenter);
    const btTransform t = object * Translation(r.centerOfMass_);
    b.setWorldTransform(t);
    b.setInterpolationWorldTransform(t);
    for (int i = 0; i < r.compound_->getNumChildShapes(); ++i) {
        const Collider& c = *r.solids_[static_cast<std::size_t>(i)];
        // The last argument recomputes the compound's bounds, which is needed just once, after the
        // final child.
        r.compound_->updateChildTransform(
            i, ChildTransform(c, c.relPosition_, c.relRotation_, r.centerOfMass_, c.ShapeCenter()),
            i + 1 == r.compound_->getNumChildShapes());
    }
    r.massDirty_ = true;
    if (r.inBulletWorld_) world_->updateSingleAabb(&b);
}

void PhysicsWorld::ReshapeRiders(Rigidbody& r) {
    std::vector<Collider*> riders = r.solids_;
    // Works on a copy, because Reshape unplaces each collider and so changes both lists.
    riders.insert(riders.end(), r.triggers_.begin(), r.triggers_.end());
    for (Collider* c : riders) Reshape(*c);
}

}  // namespace rb
