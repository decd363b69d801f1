#include "platform/physics/vehicle_raycaster.h"

#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"

namespace rb {

using namespace physics_detail;

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    lastHit_ = RaycastHit{};
    const Vec3 a = ToGlm(from);
    const Vec3 d = ToGlm(to) - a;
    const float length = glm::length(d);
    if (!(length > 0)) return nullptr;
    RaycastQuery q;
    q.origin = a;
    q.direction = d;
    q.maxDistance = length;
    q.layerMask = layers_;
    q.triggers = QueryTriggers::Ignore;
    q.ignoreBody = body_;
    btCollisionObject* object = nullptr;
    if (!world_.RaycastNow(q, lastHit_, &object)) {
        lastHit_ = RaycastHit{};
        return nullptr;
    }
    result.m_hitPointInWorld = ToBt(lastHit_.point);
    result.m_hitNormalInWorld = ToBt(lastHit_.normal);
    result.m_distFraction = lastHit_.distance / length;
    return object;
}

}  // namespace rb
