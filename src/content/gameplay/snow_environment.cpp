// The snow map: broad snow fields over big slow hills, frozen flats, bare rock on the
// steep faces and stands of pines.

#include <algorithm>
#include <cmath>

#include "content/gameplay/environments.h"
#include "content/gameplay/gameplay_world.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/mesh.h"

namespace rb {

namespace {

constexpr float kHillRadius = 55;
constexpr float kHillHeight = 13;

}  // namespace

EnvironmentParts BuildSnowFields(GameObject& root) {
    EnvironmentSite site(root, kSnowSeed);
    site.spawns = {{{-160, -160}, 45},
                   {{160, -160}, 315},
                   {{-160, 160}, 135},
                   {{160, 160}, 225},
                   {{0, 180}, 180}};
    site.anchors = {{{-80, -60}, 90}, {{80, -72}, 0}, {{-60, 92}, 90}};
    site.courseLoop = ChamferedLoop(-150, 150, -95, 65, 30);
    site.trackColor = Color(0.56f, 0.53f, 0.50f, 1);
    site.LayTracks();
    // Meltwater across the way in from the north-east spawn.
    site.FordAhead(3, 45);
    // Noise with its own seed, so where pines gather does not follow the shape of the hills.
    const TerrainNoise stands{kSnowSeed + 4};

    std::vector<Vec2> flats;
    // A pond is kept only if the tracks laid above leave 30 m free, the radius it is flattened to
    // below.
    for (Vec2 c : {Vec2(40, 20), Vec2(-120, 40), Vec2(110, 110), Vec2(-40, -140)})
        if (site.Clear(c, 30)) flats.push_back(c);
    // Round hills to climb off the tracks, away from the frozen flats.
    const std::vector<Vec2> hills = site.OpenGround(kHillRadius, 2, [&](Vec2 p) {
        for (Vec2 c : flats)
            if (glm::length(p - c) < 30 + kHillRadius) return false;
        return true;
    });

    TerrainGrid& g = site.grid;
    for (int z = 0; z < TerrainGrid::kSamples; ++z)
        for (int x = 0; x < TerrainGrid::kSamples; ++x) {
            const Vec2 p = TerrainGrid::SamplePosition(x, z);
            // Broad swells with smaller ones on top. Shifting x by 500 reads another part of the
            // same noise, so the two do not rise and fall together.
            g.Height(x, z) = 22.0f * site.noise.Fbm(p.x, p.y, 200, 4) +
                             4.5f * site.noise.Fbm(p.x - 500, p.y, 55, 3) + BorderRise(p);
        }
    for (Vec2 c : hills) g.RaiseHill(c, kHillRadius, kHillHeight);
    // Frozen ponds: wide flat discs, glazed.
    for (Vec2 c : flats) g.FlattenPad(c, 30, 25);
    site.EaseTracks();
    site.FlattenPads();
    site.DigFords();
    for (int z = 0; z < TerrainGrid::kSamples; ++z)
        for (int x = 0; x < TerrainGrid::kSamples; ++x) {
            int layer = kLayerSnow;
            // The slope is read after all shaping, so steep banks left by tracks, pads or fords
            // turn to rock as well.
            if (g.Slope(x, z) > 0.38f) layer = kLayerRock;
            g.Layer(x, z) = static_cast<std::uint8_t>(layer);
        }
    // Two metres less than the flattened radius of 30, which keeps the ice off the rim. Fords,
    // tracks and pads are painted afterwards and win where they meet it.
    for (Vec2 c : flats) g.PaintDisc(c, 28, kLayerIce);
    site.PaintFords(kLayerRock);
    site.PaintTracks();
    site.PaintPads(kLayerSnow);
    EnvironmentParts parts = site.Finish("Snow Terrain",
                                         {{0, 0, 0, 1},
                                          {0, 0, 0, 1},
                                          {0.42f, 0.42f, 0.45f, 1},
                                          {0.93f, 0.95f, 0.98f, 1},
                                          {0, 0, 0, 1},
                                          {0.70f, 0.82f, 0.92f, 1}},
                                         "Env_Three_Pos_For_Car", 2);

    const MeshPtr trunk = primitives::Cylinder(0.3f, 0.2f, 1, 5);
    const MeshPtr tier = primitives::Cylinder(1, 0, 1, 7);
    PropBatch pines(2);
    Scatter(site.noise, 12.0f, TerrainGrid::kHalf - 8, [&](Vec2 p, float r) {
        // Pines grow where the stand noise reaches 0.1, which gathers them into groups; r then
        // thins each group out.
        if (stands.Fbm(p.x, p.y, 80, 3) < 0.1f || r > 0.55f || !site.Clear(p, 3)) return;
        for (Vec2 c : flats)
            if (glm::length(p - c) < 34) return;
        // r is at most 0.55 here, so h runs from 7 to 9.75.
        const float h = 7.0f + 5.0f * r;
        const Vec3 base = site.OnGround(p, -0.3f);
        const Quat turn = AngleAxis(r * 360, axis::Up);
        const Color needles(0.12f, 0.28f + 0.1f * r, 0.20f, 1);
        // Sub-mesh 0 is bark and 1 is needles, matching the order of the materials given to Build.
        pines.Add(*trunk, base, turn, {1, h * 0.3f, 1}, Color(0.32f, 0.24f, 0.18f, 1), 0);
        // Three cones, each narrower than the one below. For h = 9 they start at 1.8, 4.05 and 6.3
        // above the base and are 3.6 tall, so each overlaps the next. The trunk, 2.7 tall, ends
        // inside the lowest.
        for (int t = 0; t < 3; ++t) {
            const float k = 1.0f - 0.28f * t;
            pines.Add(*tier, base + Vec3(0, h * (0.2f + 0.25f * t), 0), turn,
                      {2.2f * k, h * 0.4f, 2.2f * k}, needles, 1);
        }
        // Only a narrow column around the trunk collides, not the branches. It is 8 high whatever
        // h is, and its centre at 4 puts its lower end at the base.
        pines.AddCollisionBox(base + Vec3(0, 4, 0), turn, {0.7f, 8, 0.7f});
        site.ShadeUnder(p, 2.4f + 0.6f * r, 0.4f);
    });
    pines.Build(root, "Pines", {MakePropMaterial("PineBark"), MakePropMaterial("Needles")});

    const MeshPtr boulder = primitives::Sphere(1, 6, 4);
    PropBatch rocks(1);
    Scatter(site.noise, 50.0f, TerrainGrid::kDrivable, [&](Vec2 p, float r) {
        // r up to 0.45 is kept and also sets the size, so the width runs from 2 to 2.9 and the
        // height scale from 1 to 1.45.
        if (r > 0.45f || !site.Clear(p, 4)) return;
        const Vec3 size(2 + 2 * r, 1 + r, 2 + 1.5f * r);
        const Vec3 at = site.OnGround(p, size.y * 0.25f);
        const Quat turn = AngleAxis(r * 900, axis::Up);
        rocks.Add(*boulder, at, turn, size, Color(0.45f, 0.46f, 0.50f, 1));
        // Shares the boulder's centre and turn, so the box follows the drawn rock.
        rocks.AddCollisionBox(at, turn, size * 1.4f);
        site.ShadeUnder(p, 0.75f * std::max(size.x, size.z), 0.45f);
    });
    rocks.Build(root, "SnowRocks", {MakePropMaterial("SnowRock")}, "Rock");
    // Placed after the pines and rocks have added their shade, so both are part of it.
    site.BuildShade();
    return parts;
}

}  // namespace rb
