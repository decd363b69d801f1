#pragma once
// Position, rotation and scale of a scene object, relative to its parent.

#include <cstdint>

#include "platform/core/math.h"

namespace rb {

class GameObject;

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

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return EulerAngles(rotation()); }
    Vec3 lossyScale() const;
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

    // Kept from the last call until any transform or parent link anywhere changes, so a
    // frame's renderers and colliders work out each object's matrix once.
    const Mat4& localToWorld() const;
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

    // Called on every change of a pose or a parent link: every kept matrix goes stale.
    static void Changed() { ++epoch_; }

  private:
    static inline std::uint64_t epoch_ = 1;

    GameObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable std::uint64_t worldEpoch_ = 0;  // when world_ was made; 0: never
    mutable Mat4 world_{1.0f};
};

}  // namespace rb
