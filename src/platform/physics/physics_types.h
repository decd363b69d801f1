#pragma once
// Small value types of the physics layer: layer masks, force modes, rigid-body
// constraints, query options, raycast hits and collision reports.

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "platform/core/math.h"

namespace rb {

class Collider;
class Rigidbody;
class GameObject;
class Transform;
namespace physics_detail {
struct Access;
}

// --- layers ----------------------------------------------------------------------
// Objects carry a layer 0 to 31 (GameObject::layer). A LayerMask has bit n set for
// layer n. The world's layer collision matrix says which layers collide (and which
// raise trigger events) with which; queries take a mask of the layers they see.
using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr int kIgnoreRaycastLayer = 2;  // left out of kDefaultRaycastLayers
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u;
}
constexpr LayerMask MakeLayerMask(std::initializer_list<int> layers) {
    LayerMask m = 0;
    for (int l : layers) m |= LayerBit(l);
    return m;
}

// --- Bullet collision groups ------------------------------------------------------
// What the Bullet objects of this layer carry as broadphase group and mask. Pairs of
// our own objects are decided by the world's filter (kinds and the layer matrix), so
// these bits matter only to Bullet's own ray and contact callbacks, which default to
// group 1 (btBroadphaseProxy::DefaultFilter) and mask "all":
//   - solids (static, dynamic, kinematic) have mask "all", so every default callback
//     (Bullet's raycast vehicle included) hits them;
//   - triggers have mask kGroupTriggerQuery only, never group 1: a default callback
//     (the raycast vehicle's wheel rays) passes straight through trigger volumes.
// Our groups start at 1 << 6 so Bullet's predefined bits 0 to 5 stay free.
namespace physics_groups {
inline constexpr int kStatic = 1 << 6;
inline constexpr int kDynamic = 1 << 7;
inline constexpr int kKinematic = 1 << 8;
inline constexpr int kTrigger = 1 << 9;
inline constexpr int kTriggerQuery = 1 << 10;  // a callback in this group sees triggers
inline constexpr int kSolidMask = -1;
inline constexpr int kTriggerMask = kTriggerQuery;
}  // namespace physics_groups

// --- bodies ----------------------------------------------------------------------
enum class ForceMode {
    Force,           // newtons, over the next step: dv = F / m * dt
    Acceleration,    // m/s², over the next step, mass ignored: dv = a * dt
    Impulse,         // N·s, at once: dv = J / m
    VelocityChange,  // m/s, at once, mass ignored: dv = v
};

// Freezes motion along or about world axes (Bullet's linear and angular factors).
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) |
                                             static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) &
                                             static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints bits) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(bits)) != 0;
}

// --- queries ---------------------------------------------------------------------
// Whether a query sees trigger colliders. The default everywhere is Ignore.
enum class QueryTriggers { Ignore, Collide };

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Rays are cut to this length: an "infinite" ray is 10 km long.
inline constexpr float kMaxRayLength = 10000.0f;

struct RaycastQuery {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, -1, 0};  // need not be normalised; zero hits nothing
    float maxDistance = kInfinity;
    LayerMask layerMask = kDefaultRaycastLayers;
    QueryTriggers triggers = QueryTriggers::Ignore;
    const Rigidbody* ignoreBody = nullptr;  // e.g. a car's own chassis
};

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};  // unit, facing the ray's origin
    float distance = 0;    // from the ray's origin to the point
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, or null when static

    GameObject* gameObject() const;
    Transform* transform() const;
};

// --- collisions ------------------------------------------------------------------
struct ContactPoint {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};  // unit, pointing from the other collider toward this one
    float separation = 0;  // negative while penetrating
};

// One report to a Rigidbody's collision listeners, from that body's point of view.
// Pointers are valid during the call.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, null when static
    Collider* thisCollider = nullptr;  // this body's collider that touches
    Vec3 impulse{0, 0, 0};  // total contact impulse on this body in the last sub-step, N·s
    Vec3 relativeVelocity{0, 0, 0};  // this body's velocity minus the other's, before the step
    std::vector<ContactPoint> contacts;

    GameObject* gameObject() const;  // the other collider's object
};

}  // namespace rb
