#pragma once
// Trailers and the hitch that tows them. A Trailer behaviour sits on the root of a
// trailer object (with its Rigidbody) and says where its coupling is; the hitch module
// of a vehicle finds trailer colliders within `range` of its hitch point, attaches the
// trailer (a ball joint between the hitch point and the coupling, solved by the
// vehicle every sub-step) and detaches it. A trailer that is deactivated or destroyed
// comes off at once.

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/vehicle/vehicle_component.h"

class btRigidBody;

namespace rb {

class Rigidbody;
class Collider;

class Trailer final : public Behaviour {
    RB_CLASS(Trailer)
  public:
    Vec3 coupling{0, 0.5f, 2.0f};  // local point the hitch holds
    Rigidbody* body() const;
    class TrailerHitch* hitchedTo() const {
        return hitch_;
    }

  protected:
    void OnDeactivate() override;

  private:
    friend class TrailerHitch;
    class TrailerHitch* hitch_ = nullptr;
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

    // The game's HUD toggle: 0 nothing hitched by it, 1 hitched.
    int CLICKS = 0;
    // With CLICKS 0 hitches the trailer in range (none in range: nothing), with 1
    // unhitches; each change is logged as "number of counts" and CLICKS.
    void kelo();

    // For the controller: Prepare() before each physics step takes the bodies for the
    // step (dropping the trailer when either went away); Solve() inside each sub-step.
    void Prepare();
    void Solve(float dt);

  private:
    Ref<Trailer> trailer_;
    btRigidBody* bodyA_ = nullptr;  // valid for the current physics step only
    btRigidBody* bodyB_ = nullptr;
    Vec3 pivotA_{0}, pivotB_{0};  // in each body's frame
};

}  // namespace rb
