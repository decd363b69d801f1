/*
 * Finds which surface preset applies at a ground hit, and builds the stock presets and the default
 * list of maps. ResolveSurface tries the object's tag, then the terrain texture under the point,
 * then the fallback. The texture step goes from world point to local point to nearest grid sample,
 * where -1 means no texture and matches no map. Results are bare pointers into the presets, which
 * must stay alive while they are used.
 */
#include "platform/vehicle/surface.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace rb {

namespace {

SurfacePresetPtr Make(std::string name, float grip, float drag, Vec4 dust) {
    return std::make_shared<SurfacePreset>(SurfacePreset{std::move(name), grip, drag, dust});
}

}  // namespace

namespace surfaces {
// Soft ground costs grip and, more still, rolling drag: sand bogs a car down, mud
// and snow make it slide; rock holds best and rolls freely.
SurfacePresetPtr Grass() {
    // Built on the first call and shared from then on, so a change made through the returned
    // pointer reaches every holder.
    static const SurfacePresetPtr p = Make("Grass", 0.85f, 0.05f, {0.35f, 0.45f, 0.2f, 1});
    return p;
}
SurfacePresetPtr Mud() {
    static const SurfacePresetPtr p = Make("Mud", 0.55f, 0.15f, {0.3f, 0.22f, 0.12f, 1});
    return p;
}
SurfacePresetPtr Sand() {
    static const SurfacePresetPtr p = Make("Sand", 0.7f, 0.25f, {0.85f, 0.75f, 0.5f, 1});
    return p;
}
SurfacePresetPtr Rock() {
    static const SurfacePresetPtr p = Make("Rock", 1.0f, 0.02f, {0.55f, 0.55f, 0.55f, 1});
    return p;
}
SurfacePresetPtr Snow() {
    static const SurfacePresetPtr p = Make("Snow", 0.45f, 0.1f, {0.95f, 0.95f, 1.0f, 1});
    return p;
}
}  // namespace surfaces

GroundDetectionPresetPtr MakeDefaultGroundPreset() {
    auto p = std::make_shared<GroundDetectionPreset>();
    // The list is new on each call but the surfaces in it are the shared ones: editing a map
    // affects this preset alone, editing a grip affects them all.
    p->surfaceMaps = {
        {"Grass", surfaces::Grass(), {0}, {"Grass"}},
        {"MudSand", surfaces::Mud(), {1}, {"MudSand"}},
        {"Rock", surfaces::Rock(), {2}, {"Rock"}},
        {"Snow", surfaces::Snow(), {3}, {"Snow"}},
    };
    p->fallback = surfaces::Grass();
    return p;
}

TerrainTextures::TerrainTextures(int c, int r, std::vector<std::uint8_t> i)
    : columns(c), rows(r), indices(std::move(i)) {}

int TerrainTextures::IndexAt(const Vec3& worldPoint) const {
    return IndexAtLocal(gameObject().transform().InverseTransformPoint(worldPoint),
                        gameObject().GetComponent<TerrainCollider>());
}

int TerrainTextures::IndexAtLocal(const Vec3& localPoint, const TerrainCollider* terrain) const {
    // The size check is what keeps the lookup at the end inside indices, since the three fields
    // are public and can be set apart from each other.
    if (!terrain || terrain->columns() != columns || terrain->rows() != rows ||
        indices.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows))
        return -1;
    const Vec3 local = localPoint - terrain->origin();
    const Vec2 cell = terrain->cellSize();
    if (!(cell.x > 0) || !(cell.y > 0)) return -1;
    // Rounds to the nearest sample: with 2 m cells, 2.9 gives sample 1 and 3.1 gives sample 2. A
    // point less than half a cell outside the edge still counts as on the terrain.
    const long x = std::lround(local.x / cell.x);
    const long z = std::lround(local.z / cell.y);
    if (x < 0 || z < 0 || x >= columns || z >= rows) return -1;
    // Samples lie row by row along x: with 5 columns, x 2 and z 1 read index 7.
    return indices[static_cast<std::size_t>(z) * static_cast<std::size_t>(columns) +
                   static_cast<std::size_t>(x)];
}

const SurfaceMap* MapByTag(const GroundDetectionPreset& preset, const std::string& tag) {
    for (const SurfaceMap& m : preset.surfaceMaps)
        for (const std::string& t : m.tags)
            if (tag == t) return &m;
    return nullptr;
}

const SurfaceMap* MapByTexture(const GroundDetectionPreset& preset, int textureIndex) {
    if (textureIndex < 0) return nullptr;
    for (const SurfaceMap& m : preset.surfaceMaps)
        for (int i : m.terrainTextureIndex)
            if (i == textureIndex) return &m;
    return nullptr;
}

const SurfacePreset* ResolveSurface(const GroundDetectionPreset* preset, const Collider* hit,
                                    const Vec3& hitPoint) {
    if (!preset || !hit) return nullptr;
    const GameObject& go = hit->gameObject();
    // A matching tag settles it even when its map has no preset: the result is then null, and
    // neither texture nor fallback is tried.
    if (const SurfaceMap* m = MapByTag(*preset, go.tag)) return m->surfacePreset.get();
    if (const auto* textures = go.GetComponent<TerrainTextures>())
        if (const SurfaceMap* m = MapByTexture(*preset, textures->IndexAt(hitPoint)))
            return m->surfacePreset.get();
    return preset->fallback.get();
}

}  // namespace rb
