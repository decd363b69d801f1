/*
 * Carries poses between game objects and Bullet in both directions. Bullet places a body at its
 * centre of mass, so centerOfMass_ is applied on the way in and taken off on the way out. A watch
 * records the transform last seen; it is captured again after poses are exchanged, so that the
 * physics' own writes are not mistaken for edits by game code. Changes of size or of owning body
 * cannot be handled by moving a pose and go to Reshape once the loops are done.
 */
#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_detail.h"
#include "platform/physics/rigidbody.h"

// The physics world's transform sync: poses changed by game code picked up before a
// step, bodies' poses written back after it, triggers carried by their bodies.

namespace rb {

using namespace physics_detail;

// Moves the body at once to where its game object stands, so the transform must be set before the
// call.
void PhysicsWorld::Teleport(Rigidbody& r) {
    if (!r.body_) return;
    btRigidBody& b = *r.body_;
    // An unrotated object at x = 10 with its centre of mass at (1,0,0) puts the Bullet body at x =
    // 11.
    const btTransform t = ObjectWorld(r.gameObject()) * Translation(r.centerOfMass_);
    b.setWorldTransform(t);
    // Bullet derives a kinematic body's velocity from the gap between these two poses. Setting
    // both makes this a jump without speed.
    b.setInterpolationWorldTransform(t);
    if (r.inBulletWorld_) {
        world_->updateSingleAabb(&b);
        if (!r.kinematic_) b.activate(true);
    }
    // Without this the next SyncBodies would see the same move again as a fresh edit.
    CaptureWatch(r.watch_, r.gameObject(), nullptr);
    MoveRiders(r);
    aabbsStale_ = true;
}

// --- transform sync -------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    // The first Flush settles pending work before the lists are walked; the second takes up
    // whatever the two passes leave pending.
    Flush();
    SyncStatics();
    SyncBodies();
    Flush();
}

void PhysicsWorld::SyncStatics() {
    // Reshaped after the loop, so that statics_ cannot change while it is being walked.
    std::vector<Collider*> rescaled;
    for (Collider* c : statics_) {
        const GameObject& go = c->gameObject();
        // Stands before the stamp's early exit, so a layer change is noticed even when the
        // transform has not changed.
        if (go.layer != c->layer_) {
            c->layer_ = go.layer;
            Refile(c->object_.get());
        }
        const std::uint64_t stamp = go.transform().changeStamp();
        // The stamp is the cheap test, the watch the exact one. If the stamp moved but the watched
        // values did not, the new stamp is stored to skip the comparison next time. After a real
        // move it is stored one pass later, by this same path.
        if (stamp == c->watchStamp_) continue;
        if (!WatchChanged(c->watch_, go, nullptr)) {
            c->watchStamp_ = stamp;
            continue;
        }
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

// Handles each body in a fixed order: layer, pose, child colliders, then triggers, which need both
// the body's new pose and their own new offsets.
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
        // A requested move takes precedence: the transform is not read in the same pass.
        if (r->movePosition_ || r->moveRotation_) {
            // Works from the object's origin, so a lone rotation turns about that and not about
            // the centre of mass. With the origin at x = 10 and the centre at (1,0,0), a quarter
            // turn about z moves the body from (11,0,0) to (10,1,0).
            const btTransform now = b.getWorldTransform() * Translation(-r->centerOfMass_);
            const Vec3 p = r->movePosition_ ? *r->movePosition_ : ToGlm(now.getOrigin());
            const Quat q =
                r->moveRotation_ ? glm::normalize(*r->moveRotation_) : ToGlm(now.getRotation());
            // Cleared once read, so each request is carried out a single time.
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
            // The colliders were built for the old scale, so all of them, solid and trigger, are
            // due for rebuilding.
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
            // Makes WriteBack copy a kinematic body's pose; for a dynamic one, activity decides
            // instead.
            r->movedThisStep_ = r->kinematic_;
            if (r->inBulletWorld_) world_->updateSingleAabb(&b);
            aabbsStale_ = true;
        }
        // Colliders on child objects of the body: their pose relative to it.
        for (int i = 0; i < static_cast<int>(r->solids_.size()); ++i) {
            Collider* c = r->solids_[static_cast<std::size_t>(i)];
            // Compared against the body's object, so moving the whole body does not count as a
            // change. A collider on that object itself has no separate pose to follow.
            if (&c->gameObject() == &go || !WatchChanged(c->watch_, c->gameObject(), &go)) continue;
            // A new size, or re-parented away from this body: placed again.
            if (Abs(c->gameObject().transform().lossyScale()) != c->builtScale_ ||
                FindBody(*c) != r) {
                rescaled.push_back(c);
                continue;
            }
            // The child index in the compound equals the index in solids_; the two must stay in
            // the same order. Moving a child also shifts the mass distribution, hence massDirty_
            // below.
            ComputeRelative(*c, *r);
            r->compound_->updateChildTransform(
                i, ChildTransform(*c, c->relPosition_, c->relRotation_, r->centerOfMass_,
                                  c->ShapeCenter()));
            CaptureWatch(c->watch_, c->gameObject(), &go);
            r->massDirty_ = true;
        }
        // Triggers are separate objects outside the compound and add no mass, so a new offset is
        // enough; MoveRiders then places them.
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
    // A collider can be listed twice, by its body's new scale and by its own. Sorting by address
    // serves just to drop the repeat before Reshape.
    std::sort(rescaled.begin(), rescaled.end());
    rescaled.erase(std::unique(rescaled.begin(), rescaled.end()), rescaled.end());
    for (Collider* c : rescaled) Reshape(*c);
}

// Places the body's triggers from its current Bullet pose, so it must run after that pose and the
// stored offsets are final.
void PhysicsWorld::MoveRiders(Rigidbody& r) {
    if (!r.body_) return;
    for (Collider* c : r.triggers_) {
        c->object_->setWorldTransform(r.body_->getWorldTransform() *
                                      ChildTransform(*c, c->relPosition_, c->relRotation_,
                                                     r.centerOfMass_, c->ShapeCenter()));
        world_->updateSingleAabb(c->object_.get());
    }
}

// Copies simulated poses to the game objects, skipping bodies that did not move to save transform
// updates.
void PhysicsWorld::WriteBack() {
    for (Rigidbody* r : bodies_) {
        if (!r->body_ || !r->inBulletWorld_) continue;
        btRigidBody& b = *r->body_;
        bool write;
        if (r->kinematic_) {
            write = r->movedThisStep_;
        } else {
            const bool active = b.isActive();
            // A body active in step 5 and asleep after step 6 is written in step 6 and skipped
            // from step 7 on.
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

}  // namespace rb
