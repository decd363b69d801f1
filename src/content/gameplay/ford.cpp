#include "content/gameplay/ford.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/gameplay/terrain_grid.h"
#include "controls/water/water_area.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace rb {

namespace {

// The rim stands this far over the water, so the banks are dry ground.
constexpr float kFreeboard = 0.3f;
// Levelled ground beyond the basin before the land comes back.
constexpr float kApron = 4.0f;
constexpr float kApronFade = 14.0f;
// The water's mesh reaches this far under the banks, so no gap shows at its edge.
constexpr float kUnderBank = 0.8f;
constexpr int kArc = 12;  // points round each end of the water

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

Vec2 Ford::Across() const {
    return {std::cos(heading * kDeg2Rad), -std::sin(heading * kDeg2Rad)};
}

float Ford::AxisDistance(Vec2 p) const {
    const Vec2 a = Across();
    const float along = std::clamp(glm::dot(p - centre, a), -halfLength, halfLength);
    return glm::length(p - (centre + a * along));
}

float Ford::WetRadius() const {
    // Where the bed, (kFreeboard + depth) × (1 − SmoothStep(d / bowl)) under the rim,
    // comes up to the surface, kFreeboard under it: SmoothStep(t) = depth / (kFreeboard
    // + depth), found by bisection.
    const float target = depth / (kFreeboard + depth);
    float lo = 0, hi = 1;
    for (int i = 0; i < 30; ++i) {
        const float mid = (lo + hi) * 0.5f;
        (SmoothStep(mid) < target ? lo : hi) = mid;
    }
    return bowl * lo;
}

bool Ford::Wet(Vec2 p, float margin) const {
    return AxisDistance(p) < WetRadius() + margin;
}

void Ford::Dig(TerrainGrid& grid) {
    grid.FlattenPad(centre, halfLength + bowl + kApron, kApronFade);
    const float rim = grid.HeightAt(centre.x, centre.y);
    level = rim - kFreeboard;
    for (int z = 0; z < TerrainGrid::kSamples; ++z)
        for (int x = 0; x < TerrainGrid::kSamples; ++x) {
            const float d = AxisDistance(TerrainGrid::SamplePosition(x, z));
            if (d >= bowl) continue;
            const float bed = rim - (kFreeboard + depth) * (1 - SmoothStep(d / bowl));
            grid.Height(x, z) = std::min(grid.Height(x, z), bed);
        }
}

GameObject* MakeFordWater(GameObject& parent, const Ford& ford, const char* name) {
    GameObject* go = parent.scene().CreateObject(name, &parent);
    go->transform().SetLocalPosition(Vec3(ford.centre.x, ford.level, ford.centre.y));
    go->transform().SetLocalEulerAngles(Vec3(0, ford.heading, 0));
    const float r = ford.WetRadius() + kUnderBank;
    // A capsule round the local X axis, as a fan from its centre.
    std::vector<Vec3> rim;
    for (int end = 0; end < 2; ++end)
        for (int k = 0; k <= kArc; ++k) {
            const float a = (end == 0 ? -0.5f : 0.5f) * kPi + kPi * static_cast<float>(k) / kArc;
            const float x = (end == 0 ? ford.halfLength : -ford.halfLength);
            rim.push_back(Vec3(x + r * std::cos(a), 0, r * std::sin(a)));
        }
    std::vector<Vec3> vertices{Vec3(0)};
    vertices.insert(vertices.end(), rim.begin(), rim.end());
    std::vector<std::uint32_t> tris;
    const auto n = static_cast<std::uint32_t>(rim.size());
    for (std::uint32_t k = 0; k < n; ++k) tris.insert(tris.end(), {0, 1 + k, 1 + (k + 1) % n});
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::vector<Vec3>(rim.size() + 1, axis::Up));
    mesh->SetTriangles(std::move(tris));
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    MaterialPtr water = Material::Create(ShaderKind::Water, "FordWater");
    water->color = Color(0.14f, 0.27f, 0.30f, 0.72f);
    water->doubleSided = true;
    renderer->materials = {water};
    renderer->castShadows = false;
    auto* area = go->AddComponent<WaterArea>();
    area->HalfLength = ford.halfLength;
    area->Radius = ford.WetRadius();
    return go;
}

}  // namespace rb
