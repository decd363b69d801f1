#include "content/gameplay/terrain_grid.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "content/gameplay/terrain_noise.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/surface.h"

namespace rb {

namespace {

constexpr std::size_t kCount = static_cast<std::size_t>(TerrainGrid::kSamples) *
                               static_cast<std::size_t>(TerrainGrid::kSamples);

// How each layer's ground reads close up (by TerrainLayer): roughness 0 smooth .. 1
// coarse, and grain in noise cycles per metre. Grass is tufted, mud smeared in wide
// patches, rock blotchy, snow and ice nearly smooth, sand finely rippled, dirt pebbly.
constexpr Vec2 kLayerDetail[] = {
    {0.45f, 0.9f},   // grass
    {0.40f, 0.35f},  // mud
    {0.35f, 0.55f},  // rock
    {0.10f, 0.25f},  // snow
    {0.22f, 1.4f},   // sand
    {0.08f, 0.12f},  // ice
    {0.50f, 1.1f},   // dirt
};

float SmoothStep(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

}  // namespace

TerrainGrid::TerrainGrid() : heights(kCount, 0.0f), layers(kCount, 0) {}

float TerrainGrid::HeightAt(float x, float z) const {
    const float gx = Clamp((x + kHalf) / kCell, 0, kSamples - 1.001f);
    const float gz = Clamp((z + kHalf) / kCell, 0, kSamples - 1.001f);
    const int ix = static_cast<int>(gx), iz = static_cast<int>(gz);
    const float tx = gx - ix, tz = gz - iz;
    const float a = Height(ix, iz), b = Height(ix + 1, iz);
    const float c = Height(ix, iz + 1), d = Height(ix + 1, iz + 1);
    return (a + (b - a) * tx) * (1 - tz) + (c + (d - c) * tx) * tz;
}

float TerrainGrid::Slope(int x, int z) const {
    const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, kSamples - 1);
    const int z0 = std::max(z - 1, 0), z1 = std::min(z + 1, kSamples - 1);
    const float dx = (Height(x1, z) - Height(x0, z)) / ((x1 - x0) * kCell);
    const float dz = (Height(x, z1) - Height(x, z0)) / ((z1 - z0) * kCell);
    return std::sqrt(dx * dx + dz * dz);
}

void TerrainGrid::FlattenPad(Vec2 centre, float radius, float falloff) {
    const float level = HeightAt(centre.x, centre.y);
    const float reach = radius + falloff;
    const int x0 = std::max(0, static_cast<int>((centre.x - reach + kHalf) / kCell));
    const int x1 = std::min(kSamples - 1, static_cast<int>((centre.x + reach + kHalf) / kCell) + 1);
    const int z0 = std::max(0, static_cast<int>((centre.y - reach + kHalf) / kCell));
    const int z1 = std::min(kSamples - 1, static_cast<int>((centre.y + reach + kHalf) / kCell) + 1);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const float d = glm::length(SamplePosition(x, z) - centre);
            if (d >= reach) continue;
            const float keep = d <= radius ? 0.0f : SmoothStep((d - radius) / falloff);
            Height(x, z) = level + (Height(x, z) - level) * keep;
        }
}

void TerrainGrid::RaiseHill(Vec2 centre, float radius, float height) {
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x) {
            const float d = glm::length(SamplePosition(x, z) - centre) / radius;
            if (d >= 1) continue;
            const float k = 1 - d * d;
            Height(x, z) += height * k * k;
        }
}

void TerrainGrid::PaintDisc(Vec2 centre, float radius, int layer) {
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x)
            if (glm::length(SamplePosition(x, z) - centre) <= radius)
                Layer(x, z) = static_cast<std::uint8_t>(layer);
}

GameObject* MakeTerrainObject(GameObject& parent, std::string name, const TerrainGrid& grid,
                              const std::vector<Color>& layerColors, std::uint32_t seed) {
    constexpr int n = TerrainGrid::kSamples;
    GameObject* go = parent.scene().CreateObject(std::move(name), &parent);
    go->AddComponent<TerrainCollider>(n, n, grid.heights,
                                      Vec2(TerrainGrid::kCell, TerrainGrid::kCell),
                                      Vec3(-TerrainGrid::kHalf, 0, -TerrainGrid::kHalf));
    go->AddComponent<TerrainTextures>(n, n, grid.layers);

    // The render mesh is the collider's grid, coloured by layer with a little noise so
    // wide areas do not look flat-shaded; the terrain shader adds each layer's detail
    // close up. Both blend from vertex to vertex, so layers meet in soft edges.
    const TerrainNoise tint{seed ^ 0x5A5Au};
    std::vector<Vec3> vertices(kCount);
    std::vector<Vec2> uv(kCount);
    std::vector<Color> colors(kCount);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const std::size_t i = static_cast<std::size_t>(z) * n + x;
            const Vec2 p = TerrainGrid::SamplePosition(x, z);
            vertices[i] = Vec3(p.x, grid.heights[i], p.y);
            const std::size_t layer = std::min<std::size_t>(grid.layers[i], layerColors.size() - 1);
            uv[i] = kLayerDetail[std::min(layer, std::size(kLayerDetail) - 1)];
            const float shade = 0.9f + 0.1f * tint.Value(p.x * 0.15f, p.y * 0.15f);
            const Color& c = layerColors[layer];
            colors[i] = Color(c.r * shade, c.g * shade, c.b * shade, 1);
        }
    std::vector<std::uint32_t> tris;
    tris.reserve(static_cast<std::size_t>(n - 1) * (n - 1) * 6);
    auto at = [](int x, int z) { return static_cast<std::uint32_t>(z * n + x); };
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x)
            // Clockwise seen from above, as the engine's front faces wind.
            tris.insert(tris.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z),
                                     at(x + 1, z + 1), at(x + 1, z)});
    auto mesh = std::make_shared<Mesh>();
    mesh->name = go->name;
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(tris));
    mesh->RecalculateNormals();
    mesh->dropAfterUpload = true;  // only drawn: the ground is read from its collider

    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->materials = {Material::Create(ShaderKind::Terrain, go->name)};
    renderer->castShadows = false;  // the sun's shadows of hills cost more than they show
    return go;
}

}  // namespace rb
