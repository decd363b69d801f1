#include "controls/drone/drone_controller.h"

#include <cmath>

#include "controls/drone/perlin_noise.h"
#include "platform/audio/audio_source.h"
#include "platform/core/bindings.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace rb {

RB_CLASS_DEF(DroneController)
RB_BINDABLE(DroneController, SetInactive);
RB_BINDABLE(DroneController, StopFollowingObject);

namespace {
float SmoothToward(float value, float target, float rate, float dt) {
    return value + (target - value) * Clamp01(rate * dt);
}
float Sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}
}  // namespace

Rigidbody* DroneController::rb() {
    if (!_rb) _rb = gameObject().GetComponent<Rigidbody>();
    return _rb.get();
}

void DroneController::SetInactive() {
    active = false;
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true)) c->SetEnabled(false);
}

void DroneController::StartFollowingObject(GameObject* obj) {
    followedObject = obj;
    followingObject = true;
}

void DroneController::StopFollowingObject() {
    followedObject = nullptr;
    followingObject = false;
}

void DroneController::UpdateMpTilt(float side, float forward) {
    lastMpSideTilt = side;
    lastMpForwardTilt = forward;
}

void DroneController::FeedWantedYAngle(float angle) {
    wantedY = angle;
}

void DroneController::OnCreate() {
    engineSound = gameObject().GetComponent<AudioSource>();
    if (engineSound) engineSound->volume = 0;
}

void DroneController::OnFirstFrame() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    maxHeight = inf;
    maxX = inf;
    maxZ = inf;
    minX = -inf;
    minZ = -inf;
}

void DroneController::PerFrame() {
    const float dt = Time::deltaTime();
    if (multiplayerDrone) {
        xInput = yInput = heightInput = 0;
        sideTilt = SmoothToward(sideTilt, lastMpSideTilt, leanSpeed, dt);
        forwardTilt = SmoothToward(forwardTilt, lastMpForwardTilt, leanSpeed, dt);
        heightTilt = 0;
        SmoothEngine(Clamp01(std::abs(sideTilt) + std::abs(forwardTilt)), dt);
    } else {
        if (active) ReadInput();
        if (followingObject) AddFollowInput();
        sideTilt = SmoothToward(sideTilt, xInput, leanSpeed, dt);
        forwardTilt = SmoothToward(forwardTilt, yInput, leanSpeed, dt);
        heightTilt = SmoothToward(heightTilt, heightInput, leanSpeed * 0.5f, dt);
        forceToAdd = Force();
        if (active)
            SmoothEngine(Clamp01(glm::length(forceToAdd) / flyForce), dt);
        else if (engineSound)
            engineSound->volume = 0;
    }
    Animate(dt);
}

void DroneController::ReadInput() {
    if (!playerFlies) {
        xInput = yInput = heightInput = 0;
        return;
    }
    // Input's axes already take the strongest of keys, pad and on-screen joystick.
    xInput = Input::GetAxis("Horizontal");
    yInput = Input::GetAxis("Vertical");
    heightInput = Input::GetAxis("DroneHeight");
    if (Input::GetKey(Key::LeftShift)) heightInput = -1;
    if (Input::GetKey(Key::Space)) heightInput = 1;
    if (transform().position().y > maxHeight) heightInput = Clamp(heightInput, -1, 0);
}

void DroneController::AddFollowInput() {
    const GameObject* target = followedObject.get();
    if (!target) return;  // followed object gone with its scene: nothing to steer to
    const Vec3 self = transform().position();
    const Vec3 other = target->transform().position();
    const float dy = (other.y + followHeight) - self.y;
    heightInput += Sign(dy) * Clamp01((std::abs(dy) - 3) * 0.5f);

    const Vec3 flat(other.x - self.x, 0, other.z - self.z);
    Vec3 o = transform().InverseTransformDirection(flat);
    const float len = glm::length(o);
    o = len > 0.00001f ? o / len : Vec3(0);
    const float h = glm::length(flat);
    const float t = Clamp01((h - followDistance) / 20);
    xInput = Clamp(xInput + t * o.x, -1, 1);
    yInput = Clamp(yInput + t * o.z, -1, 1);
}

Vec3 DroneController::Force() const {
    const Transform& tf = transform();
    Vec3 f = tf.forward() * yInput * flyForce + tf.right() * xInput * flyForce +
             tf.up() * heightTilt * heightForce;
    const float len = glm::length(f);
    if (len > flyForce && len > 0) f *= flyForce / len;
    Vec3 b(0);
    const Vec3 p = tf.position();
    if (p.x > maxX) b.x -= flyForce;
    if (p.x < minX) b.x += flyForce;
    if (p.z > maxZ) b.z -= flyForce;
    if (p.z < minZ) b.z += flyForce;
    return b + f;
}

void DroneController::SmoothEngine(float effort, float dt) {
    if (!engineSound) return;
    engineSound->pitch = SmoothToward(engineSound->pitch, 1 + 0.5f * effort, 5, dt);
    engineSound->volume = SmoothToward(engineSound->volume, 0.3f + 0.7f * effort, 5, dt);
}

void DroneController::Animate(float dt) {
    for (const Ref<GameObject>& r : rotors) {
        if (!r) continue;
        Transform& t = r->transform();
        t.SetLocalRotation(t.localRotation() * AngleAxis(2000 * dt, axis::Up));
    }
    GameObject* body = anchor.get();
    if (!body) return;
    const float s = Time::time() * randomPosRate;
    const float na = PerlinNoise(s, 0), nb = PerlinNoise(s, 100.5f);
    const float wx = (na - 0.5f) * 2 * randomPosPower;
    body->transform().SetLocalPosition(
        {wx, (nb - 0.5f) * 2 * randomPosPower + heightTilt * maxHeightDeviation, 0});
    const float roll = (wx / randomPosPower) * randomRotAngle - maxLeanAngle * sideTilt;
    body->transform().SetLocalEulerAngles({forwardTilt * maxLeanAngle, 0, roll});
}

void DroneController::PerPhysicsStep() {
    if (multiplayerDrone) return;
    Rigidbody* body = rb();
    if (!body) return;
    body->AddForce(forceToAdd, ForceMode::Force);
    const Quat from = transform().rotation();
    Quat to = Euler(0, wantedY, 0);
    if (glm::dot(from, to) < 0) to = -to;  // the short way round
    const float k = Clamp01(Time::fixedDeltaTime() * steerSpeed);
    body->SetRotation(glm::normalize(from * (1 - k) + to * k));
}

}  // namespace rb
