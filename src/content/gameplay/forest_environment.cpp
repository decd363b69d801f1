// The forest: rolling hills, mud patches, clumps of broadleaf trees, boulders and a
// lake with a muddy shore. West of the south spawn a muddy bank stands too steep to
// drive up, with an old oak on the ridge above it to winch to.

#include <algorithm>
#include <cmath>

#include "content/gameplay/environments.h"
#include "content/gameplay/gameplay_world.h"
#include "controls/water/water_area.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace rb {

namespace {

constexpr Vec2 kLake{0, 130};
constexpr float kLakeRadius = 38;
// Hills off the tracks: steep enough near the top to make the climb a test.
constexpr float kHillRadius = 60;
constexpr float kHillHeight = 11;

float SmoothStep(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

// The winch bank. Its face runs north-south with its foot on x = kBankFootX, facing
// east toward the south spawn; it rises kBankRise over kBankRun (45 degrees of mud,
// more than any tyre here holds), then the ridge climbs on gently. An old oak stands
// just beyond the lip, tall enough to show over it from the foot, to winch to.
constexpr float kBankFootX = -28;
constexpr float kBankCentreZ = -196;
constexpr float kBankHalfWidth = 12;  // full height this far either side of the centre
constexpr float kBankSideFade = 12;   // then back to the land
constexpr float kBankRun = 8;
constexpr float kBankRise = 8;
constexpr float kRidgeLength = 24;
constexpr float kRidgeGrade = 0.3f;
constexpr float kBankApron = 20;  // flat ground before the foot, blended from the land
constexpr float kBankBackFade = 24;
constexpr Vec2 kAnchorOak{kBankFootX - kBankRun - 4, kBankCentreZ + 7};

// Metres west of the bank's foot line.
float BankDepth(Vec2 p) {
    return kBankFootX - p.x;
}

// How much of the bank's shape replaces the land at `p` (0 off the bank).
float BankWeight(Vec2 p) {
    const float u = BankDepth(p);
    const float across = std::fabs(p.y - kBankCentreZ) - kBankHalfWidth;
    float w = 1 - SmoothStep(across / kBankSideFade);
    w *= SmoothStep((u + kBankApron) / 12.0f);
    w *= 1 - SmoothStep((u - kBankRun - kRidgeLength) / kBankBackFade);
    return w;
}

// The bank's height over the apron level, `u` metres west of the foot.
float BankProfile(float u) {
    if (u <= 0) return 0;
    if (u <= kBankRun) return kBankRise * u / kBankRun;
    return kBankRise + kRidgeGrade * (std::min(u, kBankRun + kRidgeLength) - kBankRun);
}

bool OnBank(Vec2 p, float margin) {
    return BankDepth(p) > -kBankApron - margin &&
           BankDepth(p) < kBankRun + kRidgeLength + kBankBackFade + margin &&
           std::fabs(p.y - kBankCentreZ) < kBankHalfWidth + kBankSideFade + margin;
}

}  // namespace

bool OnWinchBank(Vec2 p) {
    return OnBank(p, 0);
}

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
    site.trackColor = Color(0.44f, 0.34f, 0.22f, 1);
    site.LayTracks();
    // A ford on the way in from the north-east spawn; hills to climb off the tracks.
    site.FordAhead(3, 45);
    const std::vector<Vec2> hills = site.OpenGround(kHillRadius, 2, [](Vec2 p) {
        return glm::length(p - kLake) > kLakeRadius + 40 + kHillRadius && !OnBank(p, kHillRadius);
    });
    const TerrainNoise mud{kForestSeed + 1}, woods{kForestSeed + 2};
    auto rolling = [&](Vec2 p) {
        return 16.0f * site.noise.Fbm(p.x, p.y, 170, 4) +
               4.0f * site.noise.Fbm(p.x + 300, p.y, 45, 3);
    };
    const float shore = rolling(kLake);

    TerrainGrid& g = site.grid;
    for (int z = 0; z < TerrainGrid::kSamples; ++z)
        for (int x = 0; x < TerrainGrid::kSamples; ++x) {
            const Vec2 p = TerrainGrid::SamplePosition(x, z);
            const float d = glm::length(p - kLake);
            float h = rolling(p);
            // A bowl under the lake, the shore blended into the hills around it.
            if (d < kLakeRadius) {
                const float k = d / kLakeRadius;
                h = shore - 3.5f * (1 - k * k);
            } else if (d < kLakeRadius + 40) {
                h = shore + (h - shore) * SmoothStep((d - kLakeRadius) / 40);
            }
            g.Height(x, z) = h + BorderRise(p);
        }
    for (Vec2 c : hills) g.RaiseHill(c, kHillRadius, kHillHeight);
    site.EaseTracks();
    site.FlattenPads();
    site.DigFords();
    // The bank stands on the land at its foot, with a level apron before it.
    const float apron = site.Ground({kBankFootX, kBankCentreZ});
    for (int z = 0; z < TerrainGrid::kSamples; ++z)
        for (int x = 0; x < TerrainGrid::kSamples; ++x) {
            const Vec2 p = TerrainGrid::SamplePosition(x, z);
            const float w = BankWeight(p);
            if (w <= 0) continue;
            const float bank = apron + BankProfile(BankDepth(p));
            g.Height(x, z) += (bank - g.Height(x, z)) * w;
        }
    for (int z = 0; z < TerrainGrid::kSamples; ++z)
        for (int x = 0; x < TerrainGrid::kSamples; ++x) {
            const Vec2 p = TerrainGrid::SamplePosition(x, z);
            int layer = kLayerGrass;
            if (mud.Fbm(p.x, p.y, 45, 3) > 0.28f) layer = kLayerMud;
            if (glm::length(p - kLake) < kLakeRadius + 10) layer = kLayerMud;
            if (g.Slope(x, z) > 0.3f) layer = kLayerRock;  // bare banks
            // The winch bank's face is wet clay, not rock.
            if (BankWeight(p) > 0.5f && BankDepth(p) > -2 && BankDepth(p) < kBankRun + 2)
                layer = kLayerMud;
            g.Layer(x, z) = static_cast<std::uint8_t>(layer);
        }
    site.PaintFords(kLayerMud);
    site.PaintTracks();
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
        if (!site.Clear(p, 3) || glm::length(p - kLake) < kLakeRadius + 6 || OnBank(p, 3)) return;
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
        site.ShadeUnder(p, 2.6f + 0.8f * r);
    });
    // The old oak on the ridge above the bank: a thick trunk to winch to.
    {
        const Vec3 base = site.OnGround(kAnchorOak, -0.4f);
        const Quat turn = AngleAxis(30, axis::Up);
        const Color bark(0.36f, 0.27f, 0.18f, 1);
        const Color leaf(0.22f, 0.40f, 0.15f, 1);
        trees.Add(*trunk, base, turn, {2.4f, 6.5f, 2.4f}, bark, 0);
        trees.Add(*crown, base + Vec3(0, 4.5f, 0), turn, {5.5f, 5, 5.5f}, leaf, 1);
        trees.Add(*crown, base + Vec3(0, 7.5f, 0), turn, {4, 4.5f, 4}, leaf, 1);
        trees.AddCollisionBox(base + Vec3(0, 4, 0), turn, {1.5f, 8, 1.5f});
    }
    trees.Build(root, "Trees", {MakePropMaterial("Bark"), MakePropMaterial("Leaves")});

    // Boulders, on their own object so the wheels read them as rock.
    const MeshPtr boulder = primitives::Sphere(1, 7, 4);
    PropBatch rocks(1);
    Scatter(site.noise, 45.0f, TerrainGrid::kDrivable, [&](Vec2 p, float r) {
        if (r > 0.5f || !site.Clear(p, 4) || glm::length(p - kLake) < kLakeRadius + 4 ||
            OnBank(p, 4))
            return;
        const Vec3 size(2 + 2 * r, 1.2f + r, 1.8f + 2.5f * r);
        const Vec3 at = site.OnGround(p, size.y * 0.3f);
        const Quat turn = AngleAxis(r * 720, axis::Up);
        rocks.Add(*boulder, at, turn, size, Color(0.50f, 0.48f, 0.45f, 1));
        rocks.AddCollisionBox(at, turn, size * 1.4f);
        site.ShadeUnder(p, 0.75f * std::max(size.x, size.z), 0.55f);
    });
    rocks.Build(root, "Boulders", {MakePropMaterial("Boulder")}, "Rock");
    site.BuildShade();

    // The lake's water: a still disc just under the shore line.
    GameObject* water = site.scene().CreateObject("Lake", &root);
    water->transform().SetLocalPosition(Vec3(kLake.x, shore - 0.6f, kLake.y));
    auto* w = water->AddComponent<MeshRenderer>();
    w->mesh = primitives::Cylinder(kLakeRadius * 0.95f, kLakeRadius * 0.95f, 0.05f, 24);
    MaterialPtr wet = Material::Create(ShaderKind::Water, "Water");
    wet->color = Color(0.16f, 0.32f, 0.40f, 0.75f);
    w->materials = {wet};
    w->castShadows = false;
    auto* lake = water->AddComponent<WaterArea>();
    lake->HalfLength = 0;
    lake->Radius = kLakeRadius * 0.95f;

    // Where a driver stops to try the bank: on the apron, facing its face.
    GameObject* foot = site.scene().CreateObject("WinchBankFoot", &root);
    foot->transform().SetLocalPosition(site.OnGround({kBankFootX + 9, kBankCentreZ}, kSpawnLift));
    foot->transform().SetLocalEulerAngles(Vec3(0, 270, 0));
    return parts;
}

}  // namespace rb
