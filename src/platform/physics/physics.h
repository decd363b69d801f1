#pragma once
// The physics layer for game code: static functions over the current physics world
// (PhysicsWorld::Current(), the world of the running engine). With no world they find
// nothing and change nothing.
//
//   RaycastHit hit;
//   if (Physics::Raycast(origin, Vec3(0, -1, 0), hit, 10.0f, MakeLayerMask({0, 8})))
//       Log::Info(Cat("ground at ", hit.distance));
//   for (Collider* c : Physics::OverlapSphere(camera, 0.7f)) ...
//
// Components: Rigidbody (rigidbody.h); BoxCollider, SphereCollider, MeshCollider,
// TerrainCollider (collider.h). Trigger events go to Behaviour::OnTriggerEnter / Stay /
// Exit; collision events to Rigidbody::onCollisionEnter / Stay / Exit. See
// physics_world.h for the step, the trigger rules and the layer matrix.

#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace rb {

class Physics {
  public:
    static PhysicsWorld* world() { return PhysicsWorld::Current(); }

    static Vec3 gravity();
    static void SetGravity(const Vec3& g);

    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        LayerMask layerMask = kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Raycast(const RaycastQuery& query, RaycastHit& hit);
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance = kInfinity,
                                              LayerMask layerMask = kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Ignore);
    // A segment test from a to b.
    static bool Linecast(const Vec3& a, const Vec3& b, RaycastHit& hit,
                         LayerMask layerMask = kDefaultRaycastLayers,
                         QueryTriggers triggers = QueryTriggers::Ignore);

    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                                LayerMask layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Ignore);
    static bool CheckSphere(const Vec3& center, float radius, LayerMask layerMask = kAllLayers,
                            QueryTriggers triggers = QueryTriggers::Ignore);

    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static void SyncTransforms();
};

}  // namespace rb
