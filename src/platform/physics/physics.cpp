/*
 * Forwards each static physics call to whichever world is current at that moment, looked up afresh
 * and never cached. Loose ray arguments are packed into a RaycastQuery, so the single-hit
 * overloads and the segment test all end in the one Raycast that takes a query. The accessors on
 * hits and collisions reach the object through the collider pointer.
 */
#include "platform/physics/physics.h"

#include "platform/core/game_object.h"

namespace rb {

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}
GameObject* Collision::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

Vec3 Physics::gravity() {
    PhysicsWorld* w = world();
    // The fallback equals the gravity a new PhysicsWorld starts with.
    return w ? w->gravity() : Vec3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vec3& g) {
    // Without a world the value is dropped, so a world made later still starts with its own
    // default.
    if (PhysicsWorld* w = world()) w->SetGravity(g);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggers triggers) {
    RaycastQuery q;
    q.origin = origin;
    q.direction = direction;
    q.maxDistance = maxDistance;
    q.layerMask = layerMask;
    q.triggers = triggers;
    return Raycast(q, hit);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      LayerMask layerMask, QueryTriggers triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const RaycastQuery& query, RaycastHit& hit) {
    PhysicsWorld* w = world();
    // With no world, hit is left as the caller passed it.
    return w && w->Raycast(query, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance, LayerMask layerMask,
                                            QueryTriggers triggers) {
    PhysicsWorld* w = world();
    if (!w) return {};
    RaycastQuery q;
    q.origin = origin;
    q.direction = direction;
    q.maxDistance = maxDistance;
    q.layerMask = layerMask;
    q.triggers = triggers;
    return w->RaycastAll(q);
}

bool Physics::Linecast(const Vec3& a, const Vec3& b, RaycastHit& hit, LayerMask layerMask,
                       QueryTriggers triggers) {
    const Vec3 d = b - a;
    const float length = glm::length(d);
    // Written as a negation so a NaN length is rejected along with zero.
    if (!(length > 0)) return false;
    // The direction may stay unnormalised because length carries the limit: a = (0, 5, 0), b = (0,
    // 1, 0) gives d = (0, -4, 0) and maxDistance 4.
    return Raycast(a, d, hit, length, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                                              QueryTriggers triggers) {
    PhysicsWorld* w = world();
    return w ? w->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

bool Physics::CheckSphere(const Vec3& center, float radius, LayerMask layerMask,
                          QueryTriggers triggers) {
    PhysicsWorld* w = world();
    return w && w->CheckSphere(center, radius, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = world()) w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = world();
    // False without a world; with one, a layer outside 0 to 31 gives true, since LayersCollide
    // rejects it.
    return w && w->GetIgnoreLayerCollision(a, b);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = world()) w->SyncTransforms();
}

}  // namespace rb
