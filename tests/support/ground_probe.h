#pragma once
// Questions tests ask of the ground of a loaded scene: what a downward ray meets first
// and which solid props stand in a place.

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace rb::test {

struct GroundHit {
    bool terrain = false;  // the first solid thing below is a terrain
    float height = 0;      // where the ray stopped
};

// Casts down from `above` metres over `p`, through triggers.
inline GroundHit GroundBelow(const Vec3& p, float above = 3, float reach = 20) {
    GroundHit out;
    RaycastHit hit;
    if (!Physics::Raycast(p + Vec3(0, above, 0), Vec3(0, -1, 0), hit, above + reach)) return out;
    out.terrain = hit.collider && dynamic_cast<TerrainCollider*>(hit.collider) != nullptr;
    out.height = hit.point.y;
    return out;
}

// The height of the terrain itself below `p`, whatever stands on it (-inf: none).
inline float TerrainBelow(const Vec3& p, float above = 3, float reach = 20) {
    float best = -kInfinity;
    for (const RaycastHit& hit :
         Physics::RaycastAll(p + Vec3(0, above, 0), Vec3(0, -1, 0), above + reach))
        if (dynamic_cast<TerrainCollider*>(hit.collider)) best = std::max(best, hit.point.y);
    return best;
}

// Solid, static colliders other than terrain (trees, rocks, ramps, walls) that reach
// into the sphere; vehicles and triggers are not props.
inline std::vector<GameObject*> PropsWithin(const Vec3& centre, float radius) {
    std::vector<GameObject*> props;
    for (Collider* c : Physics::OverlapSphere(centre, radius)) {
        if (c->isTrigger() || c->attachedRigidbody() || dynamic_cast<TerrainCollider*>(c)) continue;
        props.push_back(&c->gameObject());
    }
    return props;
}

}  // namespace rb::test
