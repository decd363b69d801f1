#pragma once
// Inside the physics world's own files only (physics_world*.cpp): what the world's
// parts share. The behaviour they make up is described in physics_world.h.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/physics_internal.h"

namespace rb::physics_detail {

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

// --- world poses -----------------------------------------------------------------

inline btTransform ObjectWorld(const GameObject& o) {
    const Transform& t = o.transform();
    return MakeTransform(t.position(), t.rotation());
}

inline btTransform ColliderOffset(const Collider& c, const Vec3& center) {
    return Translation(c.gameObject().transform().lossyScale() * center);
}

// A body's collider relative to the body's centre of mass.
inline btTransform ChildTransform(const Collider& c, const Vec3& relPosition,
                                  const Quat& relRotation, const Vec3& centerOfMass,
                                  const Vec3& shapeCenter) {
    return Translation(-centerOfMass) * MakeTransform(relPosition, relRotation) *
           ColliderOffset(c, shapeCenter);
}

}  // namespace rb::physics_detail
