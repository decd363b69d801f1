// Which surface a ground hit means, and how differentials split the drive.

#include "platform/vehicle/surface.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/physics/physics_harness.h"
#include "platform/vehicle/powertrain.h"
#include "platform/vehicle/surface_cache.h"

namespace rb::test {
namespace {

TEST(Surface, TagThenTerrainTextureThenFallback) {
    PhysicsHarness h;
    auto preset = MakeDefaultGroundPreset();
    // A 3 × 2 terrain with cells of 10 m: textures 0 1 2 / 3 3 9.
    GameObject* t = h.Create("Terrain");
    t->transform().SetPosition({100, 0, 0});
    auto* col = t->AddComponent<TerrainCollider>(3, 2, std::vector<float>(6, 0.0f), Vec2(10, 10));
    t->AddComponent<TerrainTextures>(3, 2, std::vector<std::uint8_t>{0, 1, 2, 3, 3, 9});
    GameObject* rock = h.Create("Boulder");
    rock->tag = "Rock";
    auto* box = rock->AddComponent<BoxCollider>();

    struct Case {
        const Collider* hit;
        Vec3 point;
        const SurfacePreset* expected;
    } cases[] = {
        {box, {0, 0, 0}, surfaces::Rock().get()},
        {col, {100, 0, 0}, surfaces::Grass().get()},
        {col, {111, 0, 2}, surfaces::Mud().get()},
        {col, {119, 0, 4}, surfaces::Rock().get()},
        {col, {104, 0, 9}, surfaces::Snow().get()},
        {col, {120, 0, 10}, surfaces::Grass().get()},  // index 9: no map, the fallback
        {col, {150, 0, 0}, surfaces::Grass().get()},   // off the terrain
        {nullptr, {0, 0, 0}, nullptr},
    };
    // A vehicle's cache answers the same, the first time and every time after.
    SurfaceCache cache;
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) {
            EXPECT_EQ(ResolveSurface(preset.get(), c.hit, c.point), c.expected)
                << c.point.x << " " << c.point.z;
            EXPECT_EQ(cache.Resolve(preset.get(), c.hit, c.point), c.expected)
                << "cached, pass " << pass << ": " << c.point.x << " " << c.point.z;
        }
    EXPECT_EQ(cache.size(), 1u) << "an entry for the terrain; the tagged box needs none";

    // The tag list wins over the terrain's textures, and the preset is shared: a
    // rewrite through one holder shows through every other.
    t->tag = "Snow";
    auto holder = preset;
    holder->surfaceMaps[3].surfacePreset = surfaces::Sand();
    EXPECT_EQ(ResolveSurface(preset.get(), col, {100, 0, 0}), surfaces::Sand().get());
    EXPECT_EQ(ResolveSurface(nullptr, col, {100, 0, 0}), nullptr);
}

// What the cache keeps about a collider is made again when the object moves (itself or
// a parent), loses or gains its textures, or the collider goes; the tag and the preset
// are read afresh.
TEST(Surface, TheCacheFollowsMovesComponentsTagsAndPresetRewrites) {
    PhysicsHarness h;
    auto preset = MakeDefaultGroundPreset();
    GameObject* env = h.Create("Env");
    GameObject* t = h.Create("Terrain", env);
    auto* col = t->AddComponent<TerrainCollider>(3, 2, std::vector<float>(6, 0.0f), Vec2(10, 10));
    auto* tex = t->AddComponent<TerrainTextures>(3, 2, std::vector<std::uint8_t>{0, 1, 2, 3, 3, 9});
    SurfaceCache cache;
    auto both = [&](const Vec3& p) {
        const SurfacePreset* fresh = ResolveSurface(preset.get(), col, p);
        EXPECT_EQ(cache.Resolve(preset.get(), col, p), fresh) << p.x << " " << p.z;
        return fresh;
    };
    EXPECT_EQ(both({10, 0, 0}), surfaces::Mud().get());
    t->transform().SetLocalPosition({-10, 0, 0});  // the mud cell now lies at x = 0
    EXPECT_EQ(both({0, 0, 0}), surfaces::Mud().get());
    env->transform().SetLocalPosition({0, 0, 10});  // and a parent moves it on to z = 10
    EXPECT_EQ(both({0, 0, 10}), surfaces::Mud().get());
    EXPECT_EQ(both({0, 0, 20}), surfaces::Snow().get());
    env->transform().SetLocalScale({2, 1, 2});
    EXPECT_EQ(both({-20, 0, 10}), surfaces::Grass().get());  // cells of 20 m from x = -20
    EXPECT_EQ(both({20, 0, 10}), surfaces::Rock().get());

    t->tag = "MudSand";
    EXPECT_EQ(both({20, 0, 10}), surfaces::Mud().get());
    t->tag = "Untagged";
    preset->surfaceMaps[2].surfacePreset = surfaces::Sand();
    EXPECT_EQ(both({20, 0, 10}), surfaces::Sand().get());

    Destroy(tex);
    h.Step();
    EXPECT_EQ(both({20, 0, 10}), preset->fallback.get()) << "no textures: the fallback";
    t->AddComponent<TerrainTextures>(3, 2, std::vector<std::uint8_t>(6, 3));
    EXPECT_EQ(both({20, 0, 10}), surfaces::Snow().get());

    // A collider gone leaves nothing behind that a new one could be taken for.
    Destroy(t);
    h.Step();
    GameObject* other = h.Create("Other");
    auto* plain = other->AddComponent<BoxCollider>();
    EXPECT_EQ(cache.Resolve(preset.get(), plain, {0, 0, 0}), preset->fallback.get());
    EXPECT_LE(cache.size(), 2u);
}

TEST(Surface, TexturesThatDoNotMatchTheTerrainReadAsUnknown) {
    PhysicsHarness h;
    GameObject* t = h.Create("Terrain");
    t->AddComponent<TerrainCollider>(3, 2, std::vector<float>(6, 0.0f), Vec2(10, 10));
    auto* tex = t->AddComponent<TerrainTextures>(2, 2, std::vector<std::uint8_t>{1, 1, 1, 1});
    EXPECT_EQ(tex->IndexAt({0, 0, 0}), -1);
    tex->columns = 3;
    EXPECT_EQ(tex->IndexAt({0, 0, 0}), -1) << "4 indexes for 6 samples";
    tex->indices.assign(6, 2);
    EXPECT_EQ(tex->IndexAt({0, 0, 0}), 2);
}

TEST(Surface, SofterGroundHasLessGripOrMoreDrag) {
    EXPECT_GT(surfaces::Sand()->rollingDrag, 5 * surfaces::Rock()->rollingDrag);
    EXPECT_GT(surfaces::Rock()->grip, surfaces::Snow()->grip);
    EXPECT_GT(surfaces::Grass()->grip, surfaces::Mud()->grip);
}

struct SplitCase {
    const char* what;
    float frontShare;
    bool locked;
    std::vector<float> grip;      // FL FR RL RR
    std::vector<float> expected;  // per wheel
};

class DriveSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(DriveSplit, PerWheel) {
    const SplitCase& c = GetParam();
    Differential d("d", c.frontShare, c.locked);
    const std::vector<float> out =
        SplitDrive(d, 4000, {true, true, false, false}, {true, false, true, false}, c.grip);
    ASSERT_EQ(out.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-3f) << c.what << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriveSplit,
    ::testing::Values(
        SplitCase{"rear, plenty of grip", 0, false, {5000, 5000, 5000, 5000}, {0, 0, 2000, 2000}},
        SplitCase{"rear, one wheel up", 0, false, {5000, 5000, 0, 5000}, {0, 0, 0, 0}},
        SplitCase{"rear, one wheel light", 0, false, {5000, 5000, 500, 5000}, {0, 0, 500, 500}},
        SplitCase{"4wd, plenty", 0.5f, false, {5000, 5000, 5000, 5000}, {1000, 1000, 1000, 1000}},
        SplitCase{"4wd, a front wheel up", 0.5f, false, {0, 5000, 5000, 5000}, {0, 0, 0, 0}},
        SplitCase{"4wd, front light", 0.5f, false, {300, 5000, 5000, 5000}, {300, 300, 300, 300}},
        SplitCase{"locked, a wheel up",
                  0.5f,
                  true,
                  {0, 2000, 2000, 2000},
                  {0, 1333.333f, 1333.333f, 1333.333f}},
        SplitCase{"locked, little grip", 0.5f, true, {500, 500, 500, 500}, {500, 500, 500, 500}}));

TEST(Powertrain, TorqueCurveAndGears) {
    VehicleEngine e;
    e.torqueCurve = {{1000, 100}, {3000, 300}};
    e.maxRpm = 5000;
    EXPECT_FLOAT_EQ(e.TorqueAt(500), 100);
    EXPECT_FLOAT_EQ(e.TorqueAt(2000), 200);
    EXPECT_FLOAT_EQ(e.TorqueAt(4000), 300);
    EXPECT_FLOAT_EQ(e.TorqueAt(5001), 0) << "past the limiter";

    Transmission t;
    t.forwardRatios = {3, 2};
    t.reverseRatio = 4;
    t.finalDrive = 2;
    const struct {
        int set, gear;
        float ratio;
    } gears[] = {{-5, -1, -8}, {-1, -1, -8}, {0, 0, 0}, {1, 1, 6}, {2, 2, 4}, {3, 2, 4}};
    for (const auto& g : gears) {
        t.SetGear(g.set);
        EXPECT_EQ(t.gear(), g.gear) << g.set;
        EXPECT_FLOAT_EQ(t.Ratio(), g.ratio) << g.set;
    }
}

}  // namespace
}  // namespace rb::test
