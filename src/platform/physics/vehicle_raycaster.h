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

#include <vector>

#include "platform/physics/physics_types.h"

class btCollisionObject;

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

    // Opens a pass of rays that all lie inside [min, max] (a car's wheel rays of one
    // sub-step): one walk of the broadphase finds what they may hit, and each ray then
    // tests only that. A ray that leaves the box is cast in full. EndPass closes it.
    void BeginPass(const Vec3& min, const Vec3& max);
    void EndPass() { passOpen_ = false; }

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
    RaycastQuery Query(const Vec3& from, const Vec3& direction, float length) const;
    bool passOpen_ = false;
    Vec3 passMin_{0, 0, 0}, passMax_{0, 0, 0};
    std::vector<btCollisionObject*> candidates_;
};

}  // namespace rb
