// The forest: rolling hills, mud patches, clumps of broadleaf trees, boulders and a
// lake with a muddy shore.

#include <cmath>

#include "content/gameplay/environments.h"
#include "content/gameplay/gameplay_world.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace rb {

namespace {

constexpr Vec2 kLake{0, 130};
constexpr float kLakeRadius = 38;

float SmoothStep(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

}  // namespace

float BorderRise(Vec2 p) {
    const float r = std::max(std::fabs(p.x), std::fabs(p.y));
    const float t = std::max(0.0f, r - (TerrainGrid::kDrivable - 10.0f));
    return 0.012f * t * t;
}

EnvironmentParts BuildForest(GameObject& root) {
    EnvironmentSite site(root, kForestSeed);
    site.spawns = {{{-160, -160}, 45},
                   {{160, -160}, 315},
                   {{-160, 160}, 135},
                   {{160, 160}, 225},
                   {{0, -180}, 0}};
    site.anchors = {{{-80, -40}, 90}, {{92, -40}, 0}, {{-100, 60}, 90}};
    // South of the lake, round the start triggers.
    site.courseLoop = ChamferedLoop(-150, 150, -150, 60, 30);
    const TerrainNoise mud{kForestSeed + 1}, woods{kForestSeed + 2};
    auto hills = [&](Vec2 p) {
        return 16.0f * site.noise.Fbm(p.x, p.y, 170, 4) +
               4.0f * site.noise.Fbm(p.x + 300, p.y, 45, 3);
    };
    const float shore = hills(kLake);

    TerrainGrid& g = site.grid;
    for (int z = 0; z < TerrainGrid::kSamples; ++z)
        for (int x = 0; x < TerrainGrid::kSamples; ++x) {
            const Vec2 p = TerrainGrid::SamplePosition(x, z);
            const float d = glm::length(p - kLake);
            float h = hills(p);
            // A bowl under the lake, the shore blended into the hills around it.
            if (d < kLakeRadius) {
                const float k = d / kLakeRadius;
                h = shore - 3.5f * (1 - k * k);
            } else if (d < kLakeRadius + 40) {
                h = shore + (h - shore) * SmoothStep((d - kLakeRadius) / 40);
            }
            g.Height(x, z) = h + BorderRise(p);
        }
    site.EaseCourseLoop();
    site.FlattenPads();
    for (int z = 0; z < TerrainGrid::kSamples; ++z)
        for (int x = 0; x < TerrainGrid::kSamples; ++x) {
            const Vec2 p = TerrainGrid::SamplePosition(x, z);
            int layer = kLayerGrass;
            if (mud.Fbm(p.x, p.y, 45, 3) > 0.28f) layer = kLayerMud;
            if (glm::length(p - kLake) < kLakeRadius + 10) layer = kLayerMud;
            if (g.Slope(x, z) > 0.3f) layer = kLayerRock;  // bare banks
            g.Layer(x, z) = static_cast<std::uint8_t>(layer);
        }
    site.PaintPads(kLayerGrass);
    EnvironmentParts parts =
        site.Finish("Forest Terrain",
                    {{0.30f, 0.50f, 0.20f, 1}, {0.36f, 0.27f, 0.16f, 1}, {0.47f, 0.45f, 0.42f, 1}},
                    "Env_One_Pos_For_Car", 0);

    // Trees in clumps; each collides as its trunk.
    const MeshPtr trunk = primitives::Cylinder(0.35f, 0.25f, 1, 6);
    const MeshPtr crown = primitives::Cylinder(1, 0, 1, 7);
    PropBatch trees(2);
    Scatter(site.noise, 13.0f, TerrainGrid::kHalf - 8, [&](Vec2 p, float r) {
        if (woods.Fbm(p.x, p.y, 90, 3) < 0.05f || r > 0.6f) return;
        if (!site.Clear(p, 3) || glm::length(p - kLake) < kLakeRadius + 6) return;
        const float height = 5.0f + 4.0f * r;
        const Vec3 base = site.OnGround(p, -0.3f);
        const Quat turn = AngleAxis(r * 360, axis::Up);
        const Color bark(0.40f + 0.1f * r, 0.30f, 0.20f, 1);
        const Color leaf(0.20f + 0.15f * r, 0.42f + 0.12f * r, 0.16f, 1);
        trees.Add(*trunk, base, turn, {1, height * 0.45f, 1}, bark, 0);
        trees.Add(*crown, base + Vec3(0, height * 0.3f, 0), turn, {2.6f, height * 0.5f, 2.6f}, leaf,
                  1);
        trees.Add(*crown, base + Vec3(0, height * 0.6f, 0), turn, {1.9f, height * 0.45f, 1.9f},
                  leaf, 1);
        trees.AddCollisionBox(base + Vec3(0, 4, 0), turn, {0.7f, 8, 0.7f});
    });
    trees.Build(root, "Trees", {MakePropMaterial("Bark"), MakePropMaterial("Leaves")});

    // Boulders, on their own object so the wheels read them as rock.
    const MeshPtr boulder = primitives::Sphere(1, 7, 4);
    PropBatch rocks(1);
    Scatter(site.noise, 45.0f, TerrainGrid::kDrivable, [&](Vec2 p, float r) {
        if (r > 0.5f || !site.Clear(p, 4) || glm::length(p - kLake) < kLakeRadius + 4) return;
        const Vec3 size(2 + 2 * r, 1.2f + r, 1.8f + 2.5f * r);
        const Vec3 at = site.OnGround(p, size.y * 0.3f);
        const Quat turn = AngleAxis(r * 720, axis::Up);
        rocks.Add(*boulder, at, turn, size, Color(0.50f, 0.48f, 0.45f, 1));
        rocks.AddCollisionBox(at, turn, size * 1.4f);
    });
    rocks.Build(root, "Boulders", {MakePropMaterial("Boulder")}, "Rock");

    // The lake's water: a still disc just under the shore line.
    GameObject* water = site.scene().CreateObject("Lake", &root);
    water->transform().SetLocalPosition(Vec3(kLake.x, shore - 0.6f, kLake.y));
    auto* w = water->AddComponent<MeshRenderer>();
    w->mesh = primitives::Cylinder(kLakeRadius * 0.95f, kLakeRadius * 0.95f, 0.05f, 24);
    MaterialPtr wet = Material::Create(ShaderKind::Transparent, "Water");
    wet->color = Color(0.18f, 0.36f, 0.45f, 0.7f);
    w->materials = {wet};
    w->castShadows = false;
    return parts;
}

}  // namespace rb
