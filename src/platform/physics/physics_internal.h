#pragma once
// Inside the physics layer only: what a Bullet object of ours stands for, and the
// conversions between glm and Bullet (bullet_math.h) under the layer's own names.

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace rb::physics_detail {

using bullet::ToBt;
using bullet::ToGlm;

inline btTransform MakeTransform(const Vec3& p, const Quat& r) {
    return btTransform(ToBt(r), ToBt(p));
}
inline btTransform Translation(const Vec3& p) {
    return btTransform(btQuaternion::getIdentity(), ToBt(p));
}
inline Vec3 Abs(const Vec3& v) {
    return Vec3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

// What each of our Bullet objects is (its user index); the user pointer is the
// Collider (static, trigger) or the Rigidbody (body).
enum Kind : int { kNone = 0, kStatic = 1, kTrigger = 2, kBody = 3 };

inline Kind KindOf(const btCollisionObject* o) {
    const int k = o->getUserIndex();
    return k >= kStatic && k <= kBody ? static_cast<Kind>(k) : kNone;
}
inline Collider* ColliderOf(const btCollisionObject* o) {
    return static_cast<Collider*>(o->getUserPointer());
}
inline Rigidbody* BodyOf(const btCollisionObject* o) {
    return static_cast<Rigidbody*>(o->getUserPointer());
}

struct Access {
    static int Layer(const Collider& c) { return c.layer_; }
    static int Layer(const Rigidbody& r) { return r.layer_; }
    static bool Kinematic(const Rigidbody& r) { return r.kinematic_; }
    static const std::vector<Collider*>& Solids(const Rigidbody& r) { return r.solids_; }
    static btCompoundShape* Compound(const Rigidbody& r) { return r.compound_.get(); }
    static bool IsBodyChild(const Collider& c) {
        return c.placement_ == Collider::Placement::BodyChild;
    }

    // The collider of one of our objects that a contact or ray touched: `shape` (the
    // shape Bullet was testing, may be null) or `childIndex` (compound child) tell a
    // body's colliders apart.
    static Collider* Resolve(const btCollisionObject* o, const btCollisionShape* shape,
                             int childIndex) {
        switch (KindOf(o)) {
            case kStatic:
            case kTrigger:
                return ColliderOf(o);
            case kBody: {
                const Rigidbody& r = *BodyOf(o);
                if (r.solids_.empty()) return nullptr;
                if (r.solids_.size() == 1) return r.solids_.front();
                if (shape && shape->getUserPointer()) {
                    auto* c = static_cast<Collider*>(shape->getUserPointer());
                    if (c->attachedRb_ == &r && IsBodyChild(*c)) return c;
                }
                if (childIndex >= 0 && childIndex < r.compound_->getNumChildShapes())
                    return static_cast<Collider*>(
                        r.compound_->getChildShape(childIndex)->getUserPointer());
                return r.solids_.front();
            }
            default:
                return nullptr;
        }
    }
};

}  // namespace rb::physics_detail
