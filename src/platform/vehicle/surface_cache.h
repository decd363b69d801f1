#pragma once
// The surface under a wheel, found as ResolveSurface finds it (surface.h), with what
// does not change from one wheel ray to the next kept per collider: whether the hit
// object carries TerrainTextures, and that object's world-to-local matrix. A vehicle's
// wheels then pay for the component search and the matrix inverse once per collider
// they meet, not once per wheel per sub-step.
//
// Each use checks that the object's component count and the local poses of its parent
// chain are as they were when the entry was made, and makes it again if not. The tag
// and the preset are read afresh every time: either may be rewritten between steps.

#include <cstddef>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/vehicle/surface.h"

namespace rb {

class Collider;
class TerrainCollider;
class Transform;

class SurfaceCache {
  public:
    // ResolveSurface(preset, hit, hitPoint), from what is kept for `hit`.
    const SurfacePreset* Resolve(const GroundDetectionPreset* preset, const Collider* hit,
                                 const Vec3& hitPoint);
    std::size_t size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

  private:
    struct Level {
        const Transform* transform;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    struct Entry {
        Ref<Collider> collider;
        std::size_t componentCount = 0;
        Ref<TerrainTextures> textures;  // empty: the object carries none
        Ref<TerrainCollider> terrain;   // the object's, that the textures index
        bool hadTextures = false, hadTerrain = false;
        std::vector<Level> chain;  // the object, then its parents
        Mat4 worldToLocal{1.0f};
    };
    // A collider's object meets only a few colliders at once: a short list, the oldest
    // entry made again when it is full.
    static constexpr std::size_t kMaxEntries = 16;

    Entry& EntryFor(const Collider& hit);
    static bool StillHolds(const Entry& e, const Collider& hit);
    static void Fill(Entry& e, const Collider& hit);

    std::vector<Entry> entries_;
    std::size_t nextReplaced_ = 0;
};

}  // namespace rb
