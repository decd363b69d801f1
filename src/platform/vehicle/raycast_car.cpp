#include "platform/vehicle/raycast_car.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/vehicle_controller.h"

namespace rb::vehicle_detail {

void RaycastCar::updateAction(btCollisionWorld*, btScalar dt) {
    controller_.SubStep(static_cast<float>(dt));
    caster.BeginPass(static_cast<std::size_t>(getNumWheels()));
    updateVehicle(dt);
    // Bullet turns a wheel on the ground at the ground's speed; a spinning or locked one
    // turns at its own.
    for (int i = 0; i < getNumWheels() && i < static_cast<int>(tyres.size()); ++i) {
        btWheelInfo& info = m_wheelInfo[i];
        const TyreState& t = tyres[static_cast<std::size_t>(i)];
        if (t.contact && t.slipping && info.m_wheelsRadius > 0)
            info.m_rotation += btScalar((t.wheelSpeed - groundSpeed_[static_cast<std::size_t>(i)]) *
                                        static_cast<float>(dt) / info.m_wheelsRadius);
    }
}

void RaycastCar::updateFriction(btScalar timeStep) {
    const int n = getNumWheels();
    const std::size_t count = static_cast<std::size_t>(n);
    tyres.resize(count);
    drive.resize(count);
    groundSpeed_.assign(count, 0.0f);
    const float dt = static_cast<float>(timeStep);
    if (!(dt > 0)) return;
    btRigidBody* chassis = getRigidBody();
    const TyreSettings& settings = controller_.tyre;
    const auto& surfaces = controller_.groundDetection.wheelSurfaces;

    // Every tyre reads the car's motion before any of them pushes it, so the wheels'
    // order puts no twist into it.
    struct Push {
        btVector3 forward, side, at, sideAt;
    };
    std::vector<Push> pushes;
    pushes.reserve(count);
    int onGround = 0;
    for (int i = 0; i < n; ++i)
        if (m_wheelInfo[i].m_raycastInfo.m_isInContact) ++onGround;

    for (int i = 0; i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        btWheelInfo& info = m_wheelInfo[i];
        const WheelDrive& d = drive[k];
        TyreState& tyre = tyres[k];
        const float radius = std::max(static_cast<float>(info.m_wheelsRadius), 0.05f);
        info.m_skidInfo = 1;
        if (!info.m_raycastInfo.m_isInContact) {
            SpinInAir(settings, d.spinDrive, d.footBrake + d.handbrake, radius, d.maxWheelSpeed, dt,
                      tyre);
            info.m_deltaRotation = btScalar(tyre.wheelSpeed * dt / radius);
            continue;
        }

        // The wheel's axes on the ground plane, as Bullet takes them.
        const btMatrix3x3& basis = getWheelTransformWS(i).getBasis();
        const int right = getRightAxis();
        btVector3 axle = -btVector3(basis[0][right], basis[1][right], basis[2][right]);
        const btVector3& normal = info.m_raycastInfo.m_contactNormalWS;
        axle -= normal * axle.dot(normal);
        if (axle.length2() < 1e-8f) continue;
        axle.normalize();
        btVector3 forward = normal.cross(axle);
        forward.normalize();

        const btVector3& at = info.m_raycastInfo.m_contactPointWS;
        const btVector3 rel = at - chassis->getCenterOfMassPosition();
        const btVector3 vel = chassis->getVelocityInLocalPoint(rel);
        const float denomF = static_cast<float>(chassis->computeImpulseDenominator(at, forward));
        const float denomS = static_cast<float>(chassis->computeImpulseDenominator(at, axle));

        TyreContact c;
        c.load = static_cast<float>(info.m_wheelsSuspensionForce);
        c.grip = static_cast<float>(info.m_frictionSlip);
        c.slide = k < surfaces.size() && surfaces[k] ? surfaces[k]->slideGrip : 0.75f;
        c.forwardSpeed = static_cast<float>(vel.dot(forward));
        c.sideSpeed = static_cast<float>(vel.dot(axle));
        // Every wheel on the ground shares stopping the car (they push it together, so
        // each taking the whole would overshoot and set it shaking).
        const float share = 1.0f / static_cast<float>(std::max(onGround, 1));
        c.forwardStop = denomF > 0 ? share * std::fabs(c.forwardSpeed) / denomF / dt : 0.0f;
        c.sideStop = denomS > 0 ? 0.9f * share * std::fabs(c.sideSpeed) / denomS / dt : 0.0f;
        c.drive = d.drive;
        c.spinDrive = d.spinDrive;
        c.footBrake = d.footBrake;
        c.handbrake = d.handbrake;
        c.radius = radius;
        c.maxWheelSpeed = d.maxWheelSpeed;
        const TyreForces f = SolveTyre(settings, c, dt, tyre);
        groundSpeed_[k] = c.forwardSpeed;
        if (tyre.slipping || tyre.slide > 0) info.m_skidInfo = btScalar(1 - tyre.slide);

        // Sideways forces act nearer the centre's height by the roll influence, so the
        // car leans in a turn without tipping over at once.
        btVector3 arm = rel;
        const btVector3 up =
            chassis->getCenterOfMassTransform().getBasis().getColumn(getUpAxis());
        arm -= up * (up.dot(arm) * (1 - info.m_rollInfluence));
        pushes.push_back({forward * btScalar(f.forward * dt), axle * btScalar(f.side * dt), rel, arm});
    }
    for (const Push& p : pushes) {
        if (!p.forward.isZero()) chassis->applyImpulse(p.forward, p.at);
        if (!p.side.isZero()) chassis->applyImpulse(p.side, p.sideAt);
    }
}

}  // namespace rb::vehicle_detail
