#include "platform/vehicle/raycast_car.h"

#include "platform/vehicle/vehicle_controller.h"

namespace rb::vehicle_detail {

void RaycastCar::updateFriction(btScalar dt) {
    PressBumpStops(dt);
    btRaycastVehicle::updateFriction(dt);
}

void RaycastCar::PressBumpStops(btScalar dt) {
    // Bullet's spring alone lets the body down onto the ground where the ground curves
    // up under the car at speed (a kicker), and the first corner of the body to touch it
    // throws the car sideways. The bump stop pushes as Bullet pushes the spring, and
    // its push counts in the wheel's load for the grip.
    btRigidBody* chassis = getRigidBody();
    if (!(dt > 0) || !(chassis->getInvMass() > 0)) return;
    const btScalar mass = 1 / chassis->getInvMass();
    for (int i = 0; i < getNumWheels(); ++i) {
        btWheelInfo& info = m_wheelInfo[i];
        if (!info.m_raycastInfo.m_isInContact) continue;
        const btScalar pressed = info.getSuspensionRestLength() -
                                 info.m_raycastInfo.m_suspensionLength - controller_.bumpStopAt;
        if (pressed <= 0) continue;
        const btScalar force = controller_.bumpStopStiffness * pressed * mass;
        info.m_wheelsSuspensionForce += force;
        chassis->applyImpulse(
            info.m_raycastInfo.m_contactNormalWS * (force * dt),
            info.m_raycastInfo.m_contactPointWS - chassis->getCenterOfMassPosition());
    }
}

}  // namespace rb::vehicle_detail
