/*
 * Keeps an object's local pose and derives its world pose lazily. Setters turn world values into
 * local ones and call Changed, which marks this object and its descendants stale; the next read
 * runs Recompute, which refreshes the parents first.
 */
#include "platform/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"

namespace rb {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetPosition(const Vec3& world) {
    const Transform* p = parent();
    // With an unrotated, unscaled parent at (10, 0, 0), the world point (12, 0, 0) is stored as
    // (2, 0, 0).
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
    Changed();
}

void Transform::SetRotation(const Quat& world) {
    const Transform* p = parent();
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
    Changed();
}

void Transform::Recompute() const {
    // The same sums as walking the chain afresh, so kept and fresh poses agree to the bit.
    const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1.0f), localScale_);
    if (const Transform* p = parent()) {
        // localToWorld() refreshes the parent, so it must come before the direct reads of the
        // parent's kept fields below.
        world_ = p->localToWorld() * local;
        worldPosition_ = Vec3(p->world_ * Vec4(localPosition_, 1.0f));
        worldRotation_ = p->worldRotation_ * localRotation_;
        // Multiplied axis by axis without regard to rotation, so under a rotated parent with
        // uneven scale it only approximates what world_ does.
        worldScale_ = p->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    fresh_ = true;
}

void Transform::Changed() {
    // Moves even when the pose is already stale, before the early return.
    changedAt_ = ++clock_;
    if (!fresh_) return;  // everything under it is stale already
    fresh_ = false;
    for (TransformListener* l : listeners_) l->WorldPoseChanged();
    for (std::size_t i = 0; i < owner_.childCount(); ++i) owner_.child(i)->transform().Changed();
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocal() * Vec4(world, 1.0f));
}

void Transform::Rotate(const Vec3& worldAxis, float degrees) {
    // Multiplying on the left turns about the world axis; on the right it would turn about the
    // object's own.
    SetRotation(AngleAxis(degrees, worldAxis) * rotation());
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    SetRotation(LookRotation(worldTarget - position(), worldUp));
}

}  // namespace rb
