#pragma once
// Ground surfaces: how a kind of ground drives, and how the ground under a wheel is
// told apart.
//
// A SurfacePreset says how a surface drives (grip, rolling drag) and what dust it
// throws. A SurfaceMap ties a preset to the ground it applies to: colliders whose
// object carries one of its tags, and terrains whose texture index at the hit point is
// one of its terrain indexes. A GroundDetectionPreset is the ordered list of maps a
// vehicle refers to; vehicles share it (a std::shared_ptr), so rewriting it changes
// every vehicle that refers to it.
//
// The surface under a wheel (ResolveSurface):
//   1. the hit collider's object tag, matched against each map's tag list in order;
//   2. else, when the hit object carries TerrainTextures, its texture index at the
//      hit point, matched against each map's terrain index list in order;
//   3. else the preset's fallback (or none: plain grip 1, no extra drag).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rb {

class Collider;
class TerrainCollider;

struct SurfacePreset {
    std::string name;
    // Tyre grip on this ground, times the wheel's own friction (1: dry tarmac).
    float grip = 1.0f;
    // Rolling resistance: a force of rollingDrag × the wheel's load, against the
    // wheel's motion (0.015: tarmac; soft sand is ten times that and more).
    float rollingDrag = 0.015f;
    // Colour of the dust the wheels throw (r, g, b, a in 0..1).
    Vec4 dustColor{0.6f, 0.55f, 0.45f, 1.0f};
};
using SurfacePresetPtr = std::shared_ptr<SurfacePreset>;

// The five surfaces of the open maps. Each call returns the same shared preset.
namespace surfaces {
SurfacePresetPtr Grass();
SurfacePresetPtr Mud();
SurfacePresetPtr Sand();
SurfacePresetPtr Rock();
SurfacePresetPtr Snow();
}  // namespace surfaces

struct SurfaceMap {
    std::string name;
    SurfacePresetPtr surfacePreset;
    std::vector<int> terrainTextureIndex;  // terrain texture indexes that mean this map
    std::vector<std::string> tags;         // object tags that mean this map
};

struct GroundDetectionPreset {
    std::vector<SurfaceMap> surfaceMaps;
    SurfacePresetPtr fallback;  // ground no map claims; null: grip 1, rolling drag 0.015
};
using GroundDetectionPresetPtr = std::shared_ptr<GroundDetectionPreset>;

// A preset with four maps: "Grass" (texture 0, tag "Grass"), "MudSand" (1, Mud),
// "Rock" (2), "Snow" (3), fallback grass. Each call makes a new one.
GroundDetectionPresetPtr MakeDefaultGroundPreset();

// Which texture layer covers each height sample of the TerrainCollider on the same
// object: indices[z * columns + x], the sample grid of that collider (origin and cell
// size from it). The index at a point is that of the nearest sample. This is how a
// terrain tells the vehicle package what ground lies where.
class TerrainTextures final : public Component {
    RB_CLASS(TerrainTextures)
  public:
    TerrainTextures() = default;
    TerrainTextures(int columns, int rows, std::vector<std::uint8_t> indices);
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> indices;
    // The texture index at a world point, or -1 without a terrain collider, with a
    // grid that does not match it, or outside the terrain.
    int IndexAt(const Vec3& worldPoint) const;
    // The same for a point already turned into the object's local space (by its
    // transform's worldToLocal), with the object's terrain collider (null: none), for
    // callers that keep both.
    int IndexAtLocal(const Vec3& localPoint, const TerrainCollider* terrain) const;
};

// The surface for a ground hit (see the top of this file); null means plain ground.
const SurfacePreset* ResolveSurface(const GroundDetectionPreset* preset, const Collider* hit,
                                    const Vec3& hitPoint);
// Its two matches on their own: the first map listing the tag, the first map listing
// the texture index; null when no map does.
const SurfaceMap* MapByTag(const GroundDetectionPreset& preset, const std::string& tag);
const SurfaceMap* MapByTexture(const GroundDetectionPreset& preset, int textureIndex);

}  // namespace rb
