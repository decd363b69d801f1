#pragma once
// Trailers and the hitch that tows them. A Trailer behaviour sits on the root of a
// trailer object (with its Rigidbody) and says where its coupling is; the hitch module
// of a vehicle finds trailer colliders within `range` of its hitch point, attaches the
// trailer (a ball joint between the hitch point and the coupling) and detaches it.

#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/vehicle/vehicle_component.h"

class btPoint2PointConstraint;
class btRigidBody;

namespace rb {

class Rigidbody;
class Collider;

class Trailer final : public Behaviour {
    RB_CLASS(Trailer)
  public:
    Vec3 coupling{0, 0.5f, 2.0f};  // local point the hitch holds
    Rigidbody* body() const;
};

class TrailerHitch final : public VehicleComponent {
  public:
    TrailerHitch();
    ~TrailerHitch() override;

    Vec3 hitchPoint{0, 0.5f, -2.4f};  // local point on the vehicle
    float range = 1.5f;               // metres around the hitch point

    // The trailer whose collider is nearest within range (trigger colliders count),
    // found on the collider's object or its parents; null when none.
    Trailer* TrailerInRange() const;
    // False when the trailer (or the car) has no simulated body yet.
    bool AttachTrailer(Trailer& trailer);
    void DetachTrailer();
    Trailer* attachedTrailer() const { return trailer_.get(); }

    // For the controller: drops the joint when either body went away. Call before
    // each physics step.
    void Validate();

  private:
    Ref<Trailer> trailer_;
    std::unique_ptr<btPoint2PointConstraint> joint_;
    btRigidBody* jointA_ = nullptr;
    btRigidBody* jointB_ = nullptr;
};

}  // namespace rb
