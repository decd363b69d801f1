#pragma once
// Inside the package: Bullet's raycast vehicle with our wheel rays, running the
// controller's parts before each of its sub-steps.

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <vector>

#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_raycaster.h"

namespace rb {

class VehicleController;

namespace vehicle_detail {

// Keeps each wheel's ray hit: Bullet casts the wheels' rays in wheel order.
class WheelRaycaster final : public btVehicleRaycaster {
  public:
    WheelRaycaster(PhysicsWorld& world, const Rigidbody* body, LayerMask layers)
        : inner_(world, body, layers) {}
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        void* hit = inner_.castRay(from, to, result);
        if (next_ < hits.size()) {
            hits[next_] = inner_.lastHit();
            held_[next_] = {hits[next_].collider, hits[next_].rigidbody};
        }
        ++next_;
        return hit;
    }
    // Drops the hits whose collider or body has been destroyed since they were cast:
    // the ground a wheel stood on is no longer there to read.
    // True when there were any.
    bool ForgetGone() {
        bool gone = false;
        for (std::size_t k = 0; k < hits.size() && k < held_.size(); ++k)
            if ((hits[k].collider && !held_[k].collider) || (hits[k].rigidbody && !held_[k].body)) {
                hits[k] = RaycastHit{};
                gone = true;
            }
        return gone;
    }
    // Before the vehicle's rays of a sub-step: they are cast from each wheel's
    // suspension top down its travel, all inside the box round those segments.
    void BeginPass(const btRaycastVehicle& car) {
        const auto wheels = static_cast<std::size_t>(car.getNumWheels());
        hits.resize(wheels);
        held_.resize(wheels);
        next_ = 0;
        if (wheels == 0) return inner_.EndPass();
        const btTransform& chassis = car.getChassisWorldTransform();
        btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
        for (int i = 0; i < car.getNumWheels(); ++i) {
            const btWheelInfo& w = car.getWheelInfo(i);
            const btVector3 top = chassis(w.m_chassisConnectionPointCS);
            const btVector3 end = top + chassis.getBasis() * w.m_wheelDirectionCS *
                                            (w.getSuspensionRestLength() + w.m_wheelsRadius);
            lo.setMin(top), lo.setMin(end), hi.setMax(top), hi.setMax(end);
        }
        const btVector3 slack(0.01f, 0.01f, 0.01f);  // the rays' own rounding
        lo -= slack, hi += slack;
        inner_.BeginPass(Vec3(lo.x(), lo.y(), lo.z()), Vec3(hi.x(), hi.y(), hi.z()));
    }
    void EndPass() { inner_.EndPass(); }
    // The rays themselves, for casts that are no part of a pass (hits stay as they are).
    VehicleRaycaster& rays() { return inner_; }
    std::vector<RaycastHit> hits;

  private:
    struct Held {
        Ref<Collider> collider;
        Ref<Rigidbody> body;
    };
    VehicleRaycaster inner_;
    std::vector<Held> held_;  // each hit's collider and body, to tell when they go
    std::size_t next_ = 0;
};

struct CasterHolder {
    WheelRaycaster caster;
};

class RaycastCar final : private CasterHolder, public btRaycastVehicle {
  public:
    RaycastCar(const btVehicleTuning& tuning, btRigidBody* chassis, PhysicsWorld& world,
               const Rigidbody* body, LayerMask layers, VehicleController& controller)
        : CasterHolder{WheelRaycaster(world, body, layers)},
          btRaycastVehicle(tuning, chassis, &caster),
          controller_(controller) {}

    void updateAction(btCollisionWorld*, btScalar dt) override;
    // The bump stops' push, then Bullet's own friction.
    void updateFriction(btScalar dt) override;
    const std::vector<RaycastHit>& hits() const { return caster.hits; }
    bool ForgetGoneHits() { return caster.ForgetGone(); }
    VehicleRaycaster& rays() { return caster.rays(); }
    // Whether the wheel's ray met the ground the last sub-step. Bullet's own flag is
    // cleared by the pose update that moves the wheel models after each frame, so
    // readers between frames ask this copy.
    bool InContact(int wheel) const {
        return wheel >= 0 && wheel < static_cast<int>(contacts_.size()) &&
               contacts_[static_cast<std::size_t>(wheel)];
    }

  private:
    // The stiff end of each spring's travel (VehicleController::bumpStopAt).
    void PressBumpStops(btScalar dt);

    VehicleController& controller_;
    std::vector<bool> contacts_;
};

}  // namespace vehicle_detail
}  // namespace rb
