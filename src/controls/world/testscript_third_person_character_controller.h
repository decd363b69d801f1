#pragma once
// A keyboard walker for the test area: arrows or WASD turn and walk it, space jumps;
// walking backwards turns it on the spot. Input is read per frame, the body moved per
// physics step, and the animator gets "OnGround", "Forward" and "Turn".

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace rb {

class Animator;
class Rigidbody;

class TESTSCRIPT_ThirdPersonCharacterController final : public Behaviour {
    RB_CLASS(TESTSCRIPT_ThirdPersonCharacterController)
  public:
    float AdditionalGravity = 10;
    Ref<rb::Rigidbody> Rigidbody;
    Ref<Animator> CharacterAnimator;
    float MovementSpeed = 3;
    float RotationSpeed = 90;
    float JumpPower = 5;
    float InputSensitivity = 0.5f;

    float turn() const { return _horizontal; }
    float walk() const { return _veritcal; }
    bool grounded() const { return _isGrounded; }

  protected:
    void PerFrame() override;
    void PerPhysicsStep() override;

  private:
    float _horizontal = 0, _veritcal = 0;
    bool _leftLastInput = false, _upLastInput = false;
    bool _jumpThisUpdate = false;
    bool _isGrounded = true;
    float _groundCheckDistance = 0.25f;
    Vec3 _previousUpdateMovement{0, 0, 0};
    float _dampenRotationAnimation = 0.25f;
};

}  // namespace rb
