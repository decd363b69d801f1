// The terrains: the same every build, finite, shaped as their environment says, and
// telling the vehicle the ground it claims.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "content/gameplay/environments.h"
#include "content/gameplay/terrain_grid.h"
#include "content/gameplay/terrain_noise.h"
#include "content/gameplay/world_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"

namespace rb {
namespace {

TEST(TerrainNoiseTest, SameSeedSameFieldOtherSeedOtherField) {
    const TerrainNoise a{7}, b{7}, c{8};
    int differ = 0;
    for (int i = 0; i < 200; ++i) {
        const float x = i * 3.7f - 300, z = i * -2.3f + 50;
        const float v = a.Fbm(x, z, 60, 4);
        EXPECT_EQ(v, b.Fbm(x, z, 60, 4));
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_GE(v, -1.0f);
        EXPECT_LE(v, 1.0f);
        const float r = a.Ridged(x, z, 60);
        EXPECT_GE(r, 0.0f);
        EXPECT_LE(r, 1.0f);
        if (v != c.Fbm(x, z, 60, 4)) ++differ;
    }
    EXPECT_GT(differ, 190);
    // Smooth: neighbouring points a centimetre apart barely differ.
    EXPECT_NEAR(a.Value(10.3f, 4.2f), a.Value(10.31f, 4.2f), 0.01f);
}

const std::vector<float>& HeightsOf(const GameplayWorld& w, int e) {
    return w.terrains[e]->GetComponent<TerrainCollider>()->heights();
}

TEST_F(WorldTest, TerrainsAreFiniteAndTheSameOnEveryBuild) {
    PhysicsHarness other("Again");
    const GameplayWorld again = BuildGameplayWorld(other.scene());
    for (int e = 0; e < 4; ++e) {
        const auto& h = HeightsOf(world(), e);
        ASSERT_EQ(h.size(),
                  static_cast<std::size_t>(TerrainGrid::kSamples * TerrainGrid::kSamples));
        EXPECT_TRUE(std::all_of(h.begin(), h.end(), [](float v) { return std::isfinite(v); }));
        EXPECT_EQ(h, HeightsOf(again, e)) << e;
        EXPECT_EQ(world().terrains[e]->GetComponent<TerrainTextures>()->indices,
                  again.terrains[e]->GetComponent<TerrainTextures>()->indices)
            << e;
        // The drawn ground is the ground the wheels touch.
        const auto* r = world().terrains[e]->GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->mesh->vertices().size(), h.size());
        for (std::size_t i = 0; i < h.size(); i += 97) EXPECT_EQ(r->mesh->vertices()[i].y, h[i]);
    }
}

// Relief inside the drivable area: hills, dunes and snow fields roll; the arena is flat.
TEST_F(WorldTest, EachTerrainHasItsShape) {
    struct Case {
        int env;
        float minRelief, maxRelief, maxSlope;
    } cases[] = {{0, 8, 60, 1.0f}, {1, 6, 60, 1.0f}, {2, 10, 80, 1.0f}, {3, 0, 0.01f, 0.01f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env);
        TerrainGrid g;
        g.heights = HeightsOf(world(), c.env);
        float lo = 1e9f, hi = -1e9f, steepest = 0, bank = 0;
        // The stunt floor is the arena inside its wall; the open maps drive to the border.
        const float reach = c.env == 3 ? 185.0f : TerrainGrid::kDrivable;
        for (int z = 0; z < TerrainGrid::kSamples; ++z)
            for (int x = 0; x < TerrainGrid::kSamples; ++x) {
                const Vec2 p = TerrainGrid::SamplePosition(x, z);
                if (std::fabs(p.x) > reach || std::fabs(p.y) > reach) continue;
                lo = std::min(lo, g.Height(x, z));
                hi = std::max(hi, g.Height(x, z));
                // The forest's winch bank is made too steep to drive up.
                if (c.env == 0 && OnWinchBank(p)) {
                    bank = std::max(bank, g.Slope(x, z));
                    continue;
                }
                steepest = std::max(steepest, g.Slope(x, z));
            }
        EXPECT_GE(hi - lo, c.minRelief);
        EXPECT_LE(hi - lo, c.maxRelief);
        EXPECT_LE(steepest, c.maxSlope) << "a jeep climbs it";
        if (c.env == 0) {
            EXPECT_GE(bank, 1.0f) << "the winch bank is steeper than 45 degrees";
        }
    }
}

// The surface each texture layer must mean to the vehicle.
const std::map<int, std::string> kLayerSurface = {
    {kLayerGrass, "Grass"}, {kLayerMud, "Mud"}, {kLayerRock, "Rock"}, {kLayerSnow, "Snow"},
    {kLayerSand, "Sand"},   {kLayerIce, "Ice"}, {kLayerDirt, "Dirt"}};

TEST_F(WorldTest, EachEnvironmentHasTheGroundItClaims) {
    struct Case {
        int env;
        std::set<int> layers;  // each covers a fair part of the drivable area, no other shows
        std::string spawnSurface;
    } cases[] = {{0, {kLayerGrass, kLayerMud, kLayerRock, kLayerDirt}, "Grass"},
                 {1, {kLayerSand, kLayerMud, kLayerRock, kLayerDirt}, "Sand"},
                 {2, {kLayerSnow, kLayerRock, kLayerIce, kLayerDirt}, "Snow"},
                 {3, {kLayerRock, kLayerMud, kLayerGrass, kLayerDirt}, "Rock"}};
    const GroundDetectionPreset* preset = world().groundPreset.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env);
        const GameObject& terrain = *world().terrains[c.env];
        const auto* textures = terrain.GetComponent<TerrainTextures>();
        const auto* collider = terrain.GetComponent<TerrainCollider>();
        const Vec3 centre = world().Env[c.env]->transform().position();
        std::map<int, int> count;
        std::map<int, Vec3> example;  // a drivable point of each layer, in world space
        int total = 0;
        for (int z = 0; z < TerrainGrid::kSamples; z += 2)
            for (int x = 0; x < TerrainGrid::kSamples; x += 2) {
                const Vec2 p = TerrainGrid::SamplePosition(x, z);
                if (std::fabs(p.x) > TerrainGrid::kDrivable ||
                    std::fabs(p.y) > TerrainGrid::kDrivable)
                    continue;
                const Vec3 world(centre.x + p.x, 0, centre.z + p.y);
                const int layer = textures->IndexAt(world);
                ++total;
                ++count[layer];
                example.try_emplace(layer, world);
            }
        for (const auto& [layer, n] : count) {
            EXPECT_TRUE(c.layers.count(layer)) << "layer " << layer << " shows";
            // Through the physics, as a wheel finds it: the ray's terrain hit resolves to
            // the layer's surface.
            const Vec3 at = example[layer];
            bool found = false;
            for (const RaycastHit& h :
                 Physics::RaycastAll(at + Vec3(0, 200, 0), Vec3(0, -1, 0), 400))
                if (h.collider == collider) {
                    found = true;
                    const SurfacePreset* s = ResolveSurface(preset, h.collider, h.point);
                    ASSERT_NE(s, nullptr);
                    EXPECT_EQ(s->name, kLayerSurface.at(layer)) << "layer " << layer;
                }
            EXPECT_TRUE(found) << "layer " << layer;
        }
        for (int layer : c.layers) EXPECT_GE(count[layer], total / 100) << "layer " << layer;
        // Cars start on the environment's own ground.
        for (const auto& s : SpawnsOf(world(), c.env)) {
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(s->transform().position() + Vec3(0, 1, 0), Vec3(0, -1, 0),
                                         hit, 3));
            const SurfacePreset* surface = ResolveSurface(preset, hit.collider, hit.point);
            ASSERT_NE(surface, nullptr);
            EXPECT_EQ(surface->name, c.spawnSurface) << s->Path();
        }
    }
}

// Props carry their surface by tag: the stunt ramps and the boulders drive as rock.
TEST_F(WorldTest, TaggedPropsDriveAsTheirSurface) {
    for (const char* name :
         {"Env[3]/StuntRamps", "Env[0]/Boulders", "Env[1]/Outcrops", "Env[2]/SnowRocks"}) {
        GameObject* props = scene().Find(name);
        ASSERT_NE(props, nullptr) << name;
        const auto* collider = props->GetComponent<MeshCollider>();
        ASSERT_NE(collider, nullptr) << name;
        const SurfacePreset* s =
            ResolveSurface(world().groundPreset.get(), collider, props->transform().position());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->name, "Rock") << name;
    }
    // A ray onto the jump's take-off lands on the ramp, above the arena floor.
    const Vec3 arena = world().Env[3]->transform().position();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(arena + Vec3(60, 50, -50), Vec3(0, -1, 0), hit, 100));
    EXPECT_EQ(hit.gameObject()->name, "StuntRamps");
    EXPECT_GT(hit.point.y - arena.y, 1.0f);
}

}  // namespace
}  // namespace rb
