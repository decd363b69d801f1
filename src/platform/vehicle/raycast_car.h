#pragma once
// Inside the package: Bullet's raycast vehicle with our wheel rays, running the
// controller's parts before each of its sub-steps.

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <vector>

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
        if (next_ < hits.size()) hits[next_] = inner_.lastHit();
        ++next_;
        return hit;
    }
    void BeginPass(std::size_t wheels) {
        hits.resize(wheels);
        next_ = 0;
    }
    std::vector<RaycastHit> hits;

  private:
    VehicleRaycaster inner_;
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
