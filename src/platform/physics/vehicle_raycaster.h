#pragma once
// A wheel raycaster for Bullet's btRaycastVehicle that goes through the physics
// layer's filter: it never hits trigger volumes or the vehicle's own body, and sees
// only the given layers. Use it instead of btDefaultVehicleRaycaster:
//
//   VehicleRaycaster caster(world, &chassis, groundLayers);
//   btRaycastVehicle vehicle(tuning, chassis.bulletBody(), &caster);
//
// (btDefaultVehicleRaycaster also skips our triggers, since triggers are never masked
// against its group 1, but it can hit the vehicle's own colliders and ignores layers.)
// It is called inside Bullet's step and places nothing.

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include "platform/physics/physics_types.h"

namespace rb {

class PhysicsWorld;
class Rigidbody;

class VehicleRaycaster final : public btVehicleRaycaster {
  public:
    VehicleRaycaster(PhysicsWorld& world, const Rigidbody* vehicleBody,
                     LayerMask layers = kDefaultRaycastLayers)
        : world_(world), body_(vehicleBody), layers_(layers) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

    void SetLayers(LayerMask layers) { layers_ = layers; }
    LayerMask layers() const { return layers_; }
    // The last ray's hit (collider null when it hit nothing): ground detection can
    // read the collider (its tag, a terrain) right after the vehicle's ray pass.
    const RaycastHit& lastHit() const { return lastHit_; }

  private:
    PhysicsWorld& world_;
    const Rigidbody* body_;
    LayerMask layers_;
    RaycastHit lastHit_;
};

}  // namespace rb
