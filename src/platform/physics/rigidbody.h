#pragma once
// A rigid body: makes its object (and the colliders on it and its children that have
// no nearer body) move under the physics world. While simulated, the body writes its
// pose to the object's transform after every physics step; a transform changed by
// game code between steps teleports the body there (velocity kept). A kinematic body
// is moved only by its transform or MovePosition / MoveRotation and pushes dynamic
// bodies; forces do nothing to it.
//
// Drag: at the start of each physics step of dt seconds the velocity is multiplied by
// 1 / (1 + drag × dt), the angular velocity by 1 / (1 + angularDrag × dt).
// The centre of mass is the object's origin plus centerOfMass (local axes, metres).
// The inertia is taken from the bounding box of the body's solid colliders, unless set.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"

class btRigidBody;
class btCompoundShape;

namespace rb {

class PhysicsWorld;
class Collider;

class Rigidbody final : public Component {
    RB_CLASS(Rigidbody)
  public:
    Rigidbody();
    explicit Rigidbody(float mass);
    ~Rigidbody() override;

    using CollisionListener = std::function<void(const Collision&)>;
    // Called after a physics step for contacts with non-trigger colliders: enter on
    // the step two colliders start touching, stay on each later step they still touch,
    // exit on the step they part. A collider leaving the world ends its contacts
    // without an exit. A listener that outlives what it captures must check it (Ref).
    std::vector<CollisionListener> onCollisionEnter;
    std::vector<CollisionListener> onCollisionStay;
    std::vector<CollisionListener> onCollisionExit;

    // --- values ---------------------------------------------------------------
    float mass() const { return mass_; }
    void SetMass(float mass);  // clamped to at least 1e-7
    float drag() const { return drag_; }
    void SetDrag(float drag);  // negative is taken as 0
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return kinematic_; }
    // Switching either way stops the body (velocity and angular velocity 0).
    void SetKinematic(bool value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);
    bool freezeRotation() const {
        return (constraints_ & RigidbodyConstraints::FreezeRotation) ==
               RigidbodyConstraints::FreezeRotation;
    }
    void SetFreezeRotation(bool value);
    const Vec3& centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(const Vec3& local);
    Vec3 worldCenterOfMass() const;
    // Principal moments about the centre of mass (local axes); empty: from the colliders.
    std::optional<Vec3> inertiaTensor() const { return inertia_; }
    void SetInertiaTensor(const Vec3& moments);
    void ResetInertiaTensor();
    // May the body fall asleep when it comes to rest (default true)?
    bool canSleep() const { return canSleep_; }
    void SetCanSleep(bool value);

    // --- state ----------------------------------------------------------------
    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vec3& w);
    // Velocity of a world point moving with the body.
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;

    // The body's pose (the object's pose once the step has written it back).
    Vec3 position() const;
    Quat rotation() const;
    // Teleports body and object at once, keeping the velocity.
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& r);
    // Moves to the pose during the next step: a kinematic body sweeps there (pushing
    // what is in the way), a dynamic one is teleported.
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& r);

    // --- forces (no effect on a kinematic body or one out of the world) -------
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // --- for the platform -----------------------------------------------------
    bool inWorld() const { return world_ != nullptr; }
    // The Bullet body, once the world has placed it (null before and when out of the
    // world). The vehicle package drives it; don't add it to a world yourself.
    btRigidBody* bulletBody() const;
    PhysicsWorld* world() const { return world_; }
    std::uint64_t id() const { return id_; }
    // The solid colliders that make up the body, in compound order.
    const std::vector<Collider*>& colliders() const { return solids_; }
    bool hasCollisionListeners() const {
        return !onCollisionEnter.empty() || !onCollisionStay.empty() || !onCollisionExit.empty();
    }

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    friend class Collider;
    friend struct physics_detail::Access;

    btRigidBody* Body() const;  // places pending work first; null when not placed
    void ApplyFactors();
    void ApplyGravityFlag();

    PhysicsWorld* world_ = nullptr;
    std::uint64_t id_;
    std::size_t registryIndex_ = SIZE_MAX;
    bool pending_ = false;
    bool inBulletWorld_ = false;
    bool massDirty_ = true;
    int layer_ = 0;
    Vec3 builtScale_{1, 1, 1};
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> solids_;    // in compound child order
    std::vector<Collider*> triggers_;  // trigger colliders riding on the body
    std::vector<Collider::PoseLevel> watch_;
    std::optional<Vec3> movePosition_;
    std::optional<Quat> moveRotation_;
    bool movedThisStep_ = false;
    bool wasActive_ = true;
    Vec3 preStepVelocity_{0, 0, 0};

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool canSleep_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vec3 centerOfMass_{0, 0, 0};
    std::optional<Vec3> inertia_;
    Vec3 velocity_{0, 0, 0};  // kept while the body is not placed
    Vec3 angularVelocity_{0, 0, 0};
};

}  // namespace rb
