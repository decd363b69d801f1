#pragma once
// Sleep for a vehicle at rest. Bullet's raycast vehicle never sleeps by itself: its
// wheels cast their rays and push the chassis every sub-step, parked or not. So the
// controller puts a car to sleep itself once it has stood still for kSleepAfter with
// no one driving it, and while it sleeps its wheels cast no rays and Bullet neither
// moves the chassis nor updates its wheels.
//
// A sleeping car wakes when
//   - someone drives it: throttle, brake, steering or boost, or the handbrake moved;
//   - Bullet wakes its chassis: a body hits it, a force or impulse is put on it, it
//     is placed somewhere else (teleport) or its velocity set;
//   - the ground under a wheel changes: its collider is destroyed, a wheel stands on a
//     body that is awake, or a probe of its wheel rays every kProbeSteps finds other
//     ground than when it fell asleep (ground that moved, or was put under it).

#include <LinearMath/btTransform.h>

class btRigidBody;

#include <vector>

#include "platform/physics/physics_types.h"
#include "platform/vehicle/mobile_input.h"

namespace rb {

namespace vehicle_detail {
class RaycastCar;
}

class VehicleSleep {
  public:
    // At rest: the chassis moves slower than this from one step to the next. A car
    // held by its handbrake on a slope creeps slower than that, and sleeping stops it.
    static constexpr float kRestSpeed = 0.05f;  // m/s
    static constexpr float kRestSpin = 0.05f;   // rad/s
    static constexpr float kSleepAfter = 1.0f;  // seconds at rest before it sleeps
    static constexpr int kProbeSteps = 10;      // physics steps between ground probes

    // Once a physics step, before the car's sub-steps, with the inputs of this step
    // and whether the car may sleep at all (no trailer on the hitch). Returns whether
    // the car sleeps through this step.
    bool Step(vehicle_detail::RaycastCar& car, const VehicleInputs& inputs, bool maySleep,
              float dt);
    bool asleep() const { return asleep_; }
    // Awake at once (the chassis simulated again), the rest time counted from zero.
    void Wake(btRigidBody& chassis);

  private:
    static bool Driven(const VehicleInputs& in);
    static bool StandsOnAwakeBody(const std::vector<RaycastHit>& hits);
    // Whether every wheel ray still meets the ground it met at its last pass.
    static bool SameGround(vehicle_detail::RaycastCar& car);
    void FallAsleep(btRigidBody& chassis, const VehicleInputs& inputs);

    bool asleep_ = false;
    float restFor_ = 0;
    int probeIn_ = 0;
    VehicleInputs sleptWith_;
    std::vector<bool> contacts_;  // wheels on the ground, the last step awake
    btTransform lastPose_ = btTransform::getIdentity();  // the chassis', then
};

}  // namespace rb
