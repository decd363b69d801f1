#include "controls/world/testscript_third_person_character_controller.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"

namespace rb {

namespace {
// The animator's damped write: a tenth of a second to follow.
void SetDamped(Animator& a, const char* name, float value, float dt) {
    const float now = a.GetFloat(name);
    a.SetFloat(name, now + (value - now) * Clamp01(dt / 0.1f));
}
}  // namespace

void TESTSCRIPT_ThirdPersonCharacterController::PerFrame() {
    _jumpThisUpdate = Input::GetKey(Key::Space);
    const bool left = Input::GetKey(Key::A) || Input::GetKey(Key::LeftArrow);
    const bool right = Input::GetKey(Key::D) || Input::GetKey(Key::RightArrow);
    const bool up = Input::GetKey(Key::W) || Input::GetKey(Key::UpArrow);
    const bool down = Input::GetKey(Key::S) || Input::GetKey(Key::DownArrow);
    if (left && !right) _leftLastInput = true;
    if (right && !left) _leftLastInput = false;
    if (up && !down) _upLastInput = true;
    if (down && !up) _upLastInput = false;

    // Both sides held: the one pressed alone most recently wins.
    float turnTarget = 0, walkTarget = 0;
    if (left && right)
        turnTarget = _leftLastInput ? -1.0f : 1.0f;
    else
        turnTarget = right ? 1.0f : (left ? -1.0f : 0.0f);
    if (up && down)
        walkTarget = _upLastInput ? 1.0f : -1.0f;
    else
        walkTarget = down ? -1.0f : (up ? 1.0f : 0.0f);

    const float s = Clamp01(InputSensitivity);
    _horizontal += (turnTarget - _horizontal) * s;
    _veritcal += (walkTarget - _veritcal) * s;
}

void TESTSCRIPT_ThirdPersonCharacterController::PerPhysicsStep() {
    rb::Rigidbody* body = Rigidbody.get();
    if (!body) return;
    const float dt = Time::fixedDeltaTime();
    Transform& t = transform();
    _isGrounded = Physics::Raycast(t.position() + axis::Up * 0.1f, -t.up(), _groundCheckDistance);

    if (_veritcal < 0) {
        _horizontal = 3;
        _veritcal = 0;
    }
    Animator* anim = CharacterAnimator.get();
    Vec3 movement;
    if (_isGrounded) {
        if (anim) anim->SetBool("OnGround", true);
        movement = t.forward() * MovementSpeed * _veritcal;
        _previousUpdateMovement = movement;
    } else {
        if (anim) anim->SetBool("OnGround", false);
        movement = _previousUpdateMovement;
    }
    if (anim) SetDamped(*anim, "Forward", MovementSpeed * _veritcal, dt);

    // The walk sets the ground speed; the body keeps its own fall or rise. Replacing
    // the vertical speed too, with the extra pull taken as a speed per step, left a
    // jump of 5 at 5 - 10 = -5 m/s: the walker could never leave the ground.
    Vec3 velocity = movement;
    velocity.y = body->velocity().y;
    if (_jumpThisUpdate) {
        _jumpThisUpdate = false;
        // Set, not added: space held over the first grounded steps is one jump.
        if (_isGrounded) velocity.y = JumpPower;
    }
    // The extra pull is an acceleration on top of the world's gravity.
    velocity += -axis::Up * AdditionalGravity * dt;
    body->SetVelocity(velocity);

    if (anim) SetDamped(*anim, "Turn", _horizontal * _dampenRotationAnimation, dt);
    body->SetRotation(AngleAxis(_horizontal * RotationSpeed * dt, t.up()) * t.rotation());
}

}  // namespace rb
