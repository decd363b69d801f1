/*
 * Decides once per physics step whether the car sleeps through it, by way of Step. Awake, it
 * compares the pose and wheel contacts with those of the step before and adds up the time at rest;
 * asleep, it looks for a reason to wake, cheapest checks first. The wheel hits left from the last
 * awake pass serve as the record of the ground the car fell asleep on.
 */
#include "platform/vehicle/vehicle_sleep.h"

#include <cmath>

#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_raycaster.h"
#include "platform/vehicle/raycast_car.h"

namespace rb {

bool VehicleSleep::Driven(const VehicleInputs& in) {
    return in.throttle > 0 || in.brake > 0 || in.steer != 0 || in.boost;
}

bool VehicleSleep::StandsOnAwakeBody(const std::vector<RaycastHit>& hits) {
    // Ground without a rigidbody never counts as awake here.
    for (const RaycastHit& h : hits)
        if (h.collider && h.rigidbody && !h.rigidbody->IsSleeping()) return true;
    return false;
}

bool VehicleSleep::SameGround(vehicle_detail::RaycastCar& car) {
    const std::vector<RaycastHit>& hits = car.hits();
    VehicleRaycaster& rays = car.rays();
    // The rays as Bullet's vehicle casts them: from each suspension top down its
    // rest length and the wheel's radius.
    const btTransform& chassis = car.getChassisWorldTransform();
    for (int i = 0; i < car.getNumWheels(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (k >= hits.size()) return false;
        const btWheelInfo& w = car.getWheelInfo(i);
        const btVector3 top = chassis(w.m_chassisConnectionPointCS);
        const btVector3 end = top + chassis.getBasis() * w.m_wheelDirectionCS *
                                        (w.getSuspensionRestLength() + w.m_wheelsRadius);
        btVehicleRaycaster::btVehicleRaycasterResult result;
        const bool hit = rays.castRay(top, end, result) != nullptr;
        // lastHit belongs to the ray just cast, so it is read before the next wheel casts its own.
        const RaycastHit& now = rays.lastHit();
        const RaycastHit& then = hits[k];
        if (hit != (then.collider != nullptr)) return false;
        // Within 1 mm is the same ground. The comparison is with the hits from before the sleep,
        // not with the previous probe, so a slow drift adds up until it wakes the car.
        if (hit && (now.collider != then.collider || glm::length(now.point - then.point) > 1e-3f))
            return false;
    }
    return true;
}

void VehicleSleep::Wake(btRigidBody& chassis) {
    asleep_ = false;
    restFor_ = 0;
    // With this state Bullet's own deactivation timer leaves the chassis alone, and sleeping stays
    // the decision of this class.
    chassis.forceActivationState(DISABLE_DEACTIVATION);
    chassis.setDeactivationTime(0);
}

void VehicleSleep::FallAsleep(btRigidBody& chassis, const VehicleInputs& inputs) {
    asleep_ = true;
    sleptWith_ = inputs;
    probeIn_ = kProbeSteps;
    chassis.setLinearVelocity(btVector3(0, 0, 0));
    chassis.setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because Bullet's plain setActivationState does not leave DISABLE_DEACTIVATION, the
    // state Wake puts the chassis in.
    chassis.forceActivationState(ISLAND_SLEEPING);
}

bool VehicleSleep::Step(vehicle_detail::RaycastCar& car, const VehicleInputs& inputs, bool maySleep,
                        float dt) {
    btRigidBody& chassis = *car.getRigidBody();
    const bool groundGone = car.ForgetGoneHits();
    const std::vector<RaycastHit>& hits = car.hits();
    if (asleep_) {
        // Compared with the handbrake as it was on falling asleep, so a car parked with it on
        // stays asleep and either change wakes it.
        const bool moved = inputs.handbrake != sleptWith_.handbrake;
        // Anything but ISLAND_SLEEPING: Bullet (or our own placing) woke it.
        bool wake = !maySleep || Driven(inputs) || moved || groundGone ||
                    chassis.getActivationState() != ISLAND_SLEEPING || StandsOnAwakeBody(hits);
        // Set to 10, the counter reaches 0 on the tenth sleeping step, so the wheel rays are cast
        // on one step in ten and only when nothing cheaper has woken the car.
        if (!wake && --probeIn_ <= 0) {
            probeIn_ = kProbeSteps;
            wake = !SameGround(car);
        }
        if (!wake) return true;
        Wake(chassis);
        return false;
    }
    std::vector<bool> contacts(static_cast<std::size_t>(car.getNumWheels()));
    for (int i = 0; i < car.getNumWheels(); ++i)
        contacts[static_cast<std::size_t>(i)] = car.InContact(i);
    // At rest by how far it moved since the last step: its velocity at this point
    // still holds the sub-step of gravity that the springs take back in the next one.
    const btTransform& pose = chassis.getWorldTransform();
    const btScalar moved = pose.getOrigin().distance(lastPose_.getOrigin());
    const btScalar turned = pose.getRotation().angleShortestPath(lastPose_.getRotation());
    // The limits are speeds, so dt turns them into distances per step: at 0.02 s, 1 mm and 0.001
    // rad. contacts_ starts out empty, so the first step of a car with wheels is not still.
    const bool still = maySleep && !Driven(inputs) && !groundGone && contacts == contacts_ &&
                       moved < kRestSpeed * dt && turned < kRestSpin * dt &&
                       !StandsOnAwakeBody(hits);
    contacts_ = std::move(contacts);
    lastPose_ = pose;
    // One step that is not still starts the count again, so the car needs an unbroken second at
    // rest, about 50 steps of 0.02 s.
    restFor_ = still ? restFor_ + dt : 0;
    if (restFor_ < kSleepAfter) return false;
    FallAsleep(chassis, inputs);
    return true;
}

}  // namespace rb
