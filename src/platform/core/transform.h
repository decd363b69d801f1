#pragma once
// Position, rotation and scale of a scene object, relative to its parent.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace rb {

class GameObject;

// Told when a transform's kept world pose goes stale (its pose, a parent's or its parent
// link changed), once until the pose is read again; an index of where things stand
// files them again only when they move.
class TransformListener {
  public:
    virtual void WorldPoseChanged() = 0;

  protected:
    ~TransformListener() = default;
};

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        Changed();
    }
    void SetLocalRotation(const Quat& r) {
        localRotation_ = glm::normalize(r);
        Changed();
    }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        Changed();
    }
    Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Euler(e)); }

    // The world pose is kept from its last reading until this pose, a parent's or the
    // parent link changes, so a frame's renderers and colliders work it out once.
    Vec3 position() const {
        Refresh();
        return worldPosition_;
    }
    Quat rotation() const {
        Refresh();
        return worldRotation_;
    }
    Vec3 eulerAngles() const { return EulerAngles(rotation()); }
    Vec3 lossyScale() const {
        Refresh();
        return worldScale_;
    }
    void SetPosition(const Vec3& world);
    void SetRotation(const Quat& world);
    void SetEulerAngles(const Vec3& e) { SetRotation(Euler(e)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& r) {
        SetPosition(p);
        SetRotation(r);
    }

    Vec3 forward() const { return rotation() * axis::Forward; }
    Vec3 right() const { return rotation() * axis::Right; }
    Vec3 up() const { return rotation() * axis::Up; }

    const Mat4& localToWorld() const {
        Refresh();
        return world_;
    }
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const {
        return glm::inverse(rotation()) * world;
    }

    void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
    // Rotates about a world axis by degrees.
    void Rotate(const Vec3& worldAxis, float degrees);
    // Turns the forward axis toward a world point.
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = axis::Up);

    // Called on every change of this pose or this object's parent link: the kept world
    // poses of this object and of everything under it go stale.
    void Changed();
    // Different after every change of the world pose: a reader that keeps it knows the
    // pose it read with it still holds while the two are equal.
    std::uint64_t changeStamp() const {
        Refresh();  // stamps move only on fresh poses
        return changedAt_;
    }

    void AddListener(TransformListener* l) { listeners_.push_back(l); }
    void RemoveListener(TransformListener* l) { std::erase(listeners_, l); }

  private:
    void Refresh() const {
        if (!fresh_) Recompute();
    }
    void Recompute() const;

    static inline std::uint64_t clock_ = 0;

    GameObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t changedAt_ = 0;
    std::vector<TransformListener*> listeners_;
    // Stale here means stale all the way down: a child is refreshed only after its parent.
    mutable bool fresh_ = false;
    mutable Mat4 world_{1.0f};
    mutable Vec3 worldPosition_{0, 0, 0};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1, 1, 1};
};

}  // namespace rb
