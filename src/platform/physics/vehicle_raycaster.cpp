/*
 * Casts wheel rays through the physics world with one filter: the chosen layers, no triggers, not
 * the vehicle's own body. While a pass is open, castRay tests a ray inside the box against the
 * candidates from BeginPass only; other rays go to the whole world. Each cast overwrites lastHit_,
 * so read it before the next.
 */
#include "platform/physics/vehicle_raycaster.h"

#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"

namespace rb {

using namespace physics_detail;

RaycastQuery VehicleRaycaster::Query(const Vec3& from, const Vec3& direction, float length) const {
    RaycastQuery q;
    q.origin = from;
    q.direction = direction;
    q.maxDistance = length;
    q.layerMask = layers_;
    q.triggers = QueryTriggers::Ignore;
    q.ignoreBody = body_;
    return q;
}

void VehicleRaycaster::BeginPass(const Vec3& min, const Vec3& max) {
    passOpen_ = true;
    passMin_ = min;
    passMax_ = max;
    world_.GatherRayCandidates(min, max, Query(min, Vec3(0, -1, 0), 1), candidates_);
}

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    lastHit_ = RaycastHit{};
    const Vec3 a = ToGlm(from);
    const Vec3 b = ToGlm(to);
    const Vec3 d = b - a;
    const float length = glm::length(d);
    // Written so that a NaN length fails too; a zero length would divide by zero in the hit
    // fraction.
    if (!(length > 0)) return nullptr;
    const RaycastQuery q = Query(a, d, length);
    const auto inside = [&](const Vec3& p) {
        return glm::all(glm::greaterThanEqual(p, passMin_)) &&
               glm::all(glm::lessThanEqual(p, passMax_));
    };
    btCollisionObject* object = nullptr;
    // The box is convex, so two end points inside it mean the whole ray is inside.
    const bool hit = passOpen_ && inside(a) && inside(b)
                         ? world_.RaycastAmong(candidates_, q, lastHit_, &object)
                         : world_.RaycastNow(q, lastHit_, &object);
    if (!hit) {
        lastHit_ = RaycastHit{};
        return nullptr;
    }
    result.m_hitPointInWorld = ToBt(lastHit_.point);
    result.m_hitNormalInWorld = ToBt(lastHit_.normal);
    // A hit at distance 0.5 on a ray 2 long gives 0.25.
    result.m_distFraction = lastHit_.distance / length;
    return object;
}

}  // namespace rb
