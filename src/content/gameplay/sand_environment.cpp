// The sand map: long dunes across the wind, hard-packed flats between them, rock
// outcrops with boulders, and cacti.

#include <algorithm>
#include <cmath>

#include "content/gameplay/environments.h"
#include "content/gameplay/gameplay_world.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/mesh.h"

namespace rb {

namespace {

constexpr float kHillRadius = 50;
constexpr float kHillHeight = 10;

// Smooth mound: 1 at the centre, 0 from the radius outwards, level at both ends so no crease
// shows. Halfway out, d = 14 with radius 28, it gives 0.75 * 0.75 = 0.5625.
float Bump(float d, float radius) {
    if (d >= radius) return 0;
    const float k = 1 - (d / radius) * (d / radius);
    return k * k;
}

}  // namespace

EnvironmentParts BuildSandDunes(GameObject& root) {
    EnvironmentSite site(root, kSandSeed);
    site.spawns = {{{-170, -170}, 45},
                   {{170, -170}, 315},
                   {{-170, 170}, 135},
                   {{170, 170}, 225},
                   {{-180, 0}, 90}};
    site.anchors = {{{-60, -80}, 90}, {{72, -92}, 0}, {{60, 72}, 270}};
    // West of most outcrops (those it passes give way to it).
    site.courseLoop = ChamferedLoop(-170, 45, -105, 100, 30);
    site.trackColor = Color(0.40f, 0.31f, 0.22f, 1);
    site.LayTracks();
    // A ford on the way in from the north-east spawn, a waterhole between the dunes.
    site.FordAhead(3, 45);

    // Outcrops where they leave the tracks open.
    std::vector<Vec2> outcrops;
    for (Vec2 c : {Vec2(-90, 40), Vec2(100, -10), Vec2(0, 150), Vec2(20, -150), Vec2(150, 90),
                   Vec2(-140, -90), Vec2(-30, -20)})
        if (site.Clear(c, 30)) outcrops.push_back(c);
    // Big dunes to climb off the tracks, away from the outcrops.
    const std::vector<Vec2> hills = site.OpenGround(kHillRadius, 2, [&](Vec2 p) {
        for (Vec2 c : outcrops)
            if (glm::length(p - c) < 28 + kHillRadius) return false;
        return true;
    });

    const float wind = 30 * kDeg2Rad;
    const float cw = std::cos(wind), sw = std::sin(wind);
    const TerrainNoise rough{kSandSeed + 3};
    // Evaluated once for the heights and again for the painting, where it gives the bare dune
    // height without rocks, hills or tracks.
    auto dunes = [&](Vec2 p) {
        // Stretched along the crests: dunes run across the wind.
        const float u = p.x * cw + p.y * sw, v = -p.x * sw + p.y * cw;
        return 11.0f * site.noise.Ridged(u, v * 0.35f, 85, 3) +
               3.0f * site.noise.Fbm(p.x, p.y, 40, 3);
    };
    TerrainGrid& g = site.grid;
    // Kept from the height pass so the painting pass can put rock exactly where the outcrops were
    // raised.
    std::vector<float> rockiness(g.heights.size(), 0.0f);
    for (int z = 0; z < TerrainGrid::kSamples; ++z)
        for (int x = 0; x < TerrainGrid::kSamples; ++x) {
            const Vec2 p = TerrainGrid::SamplePosition(x, z);
            float rock = 0;
            // The maximum, not the sum, so outcrops that overlap would not pile up.
            for (Vec2 c : outcrops) rock = std::max(rock, Bump(glm::length(p - c), 28));
            rockiness[static_cast<std::size_t>(z) * TerrainGrid::kSamples + x] = rock;
            const float crag = 0.7f + 0.3f * rough.Fbm(p.x, p.y, 8, 2);
            g.Height(x, z) = dunes(p) + 9.0f * rock * crag + BorderRise(p);
        }
    // Hills come before the next three steps, which cut tracks, pads and fords into the ground as
    // it then stands. Raised later, a hill would bury them.
    for (Vec2 c : hills) g.RaiseHill(c, kHillRadius, kHillHeight);
    site.EaseTracks();
    site.FlattenPads();
    site.DigFords();
    for (int z = 0; z < TerrainGrid::kSamples; ++z)
        for (int x = 0; x < TerrainGrid::kSamples; ++x) {
            const Vec2 p = TerrainGrid::SamplePosition(x, z);
            int layer = kLayerSand;
            if (dunes(p) < 3.2f) layer = kLayerMud;  // packed flats between the dunes
            // Tested last, so rock wins over mud and sand. Bump exceeds 0.2 up to about 20.8 m
            // from an outcrop's centre, which leaves its foot in sand or mud.
            if (rockiness[static_cast<std::size_t>(z) * TerrainGrid::kSamples + x] > 0.2f)
                layer = kLayerRock;
            g.Layer(x, z) = static_cast<std::uint8_t>(layer);
        }
    // Fords, tracks and pads are painted after the loop above, which writes a layer to each sample
    // and would erase them.
    site.PaintFords(kLayerMud);
    site.PaintTracks();
    site.PaintPads(kLayerSand);
    EnvironmentParts parts = site.Finish("Sand Terrain",
                                         {{0.0f, 0.0f, 0.0f, 1},
                                          {0.70f, 0.57f, 0.40f, 1},
                                          {0.55f, 0.42f, 0.33f, 1},
                                          {0.0f, 0.0f, 0.0f, 1},
                                          {0.86f, 0.72f, 0.48f, 1}},
                                         "Env_Two_Pos_For_Car", 1);

    const MeshPtr boulder = primitives::Sphere(1, 6, 4);
    PropBatch rocks(1);
    for (std::size_t o = 0; o < outcrops.size(); ++o)
        for (int k = 0; k < 9; ++k) {
            const float r = site.noise.Hash01(static_cast<int>(o), k);
            const float a = (k * 40 + r * 30) * kDeg2Rad;
            const Vec2 p = outcrops[o] + Vec2(std::cos(a), std::sin(a)) * (6.0f + 14.0f * r);
            const Vec3 size(2.5f + 3 * r, 1.5f + 2 * r, 2 + 3 * (1 - r));
            // Lifted by only a fifth of its height scale, so the lower part stays in the ground.
            const Vec3 at = site.OnGround(p, size.y * 0.2f);
            const Quat turn = AngleAxis(r * 500, axis::Up);
            rocks.Add(*boulder, at, turn, size, Color(0.58f, 0.44f, 0.34f, 1));
            rocks.AddCollisionBox(at, turn, size * 1.4f);
            site.ShadeUnder(p, 0.75f * std::max(size.x, size.z), 0.5f);
        }
    rocks.Build(root, "Outcrops", {MakePropMaterial("SandRock")}, "Rock");

    const MeshPtr stem = primitives::Cylinder(0.3f, 0.25f, 1, 6);
    PropBatch cacti(1);
    Scatter(site.noise, 32.0f, TerrainGrid::kHalf - 8, [&](Vec2 p, float r) {
        // The same r that thins out the cacti also sizes the ones kept: with r at most 0.35, the
        // height h runs from 2.5 to 3.55.
        if (r > 0.35f || !site.Clear(p, 2)) return;
        const float h = 2.5f + 3 * r;
        // Sunk by 0.2 so the foot shows no gap on a slope.
        const Vec3 base = site.OnGround(p, -0.2f);
        const Color green(0.30f, 0.45f + r * 0.3f, 0.22f, 1);
        cacti.Add(*stem, base, Identity(), {1, h, 1}, green);
        // A side arm, shorter and thinner, tilted by 60 degrees at half the stem's height. It gets
        // no collision box; just the stem does.
        cacti.Add(*stem, base + Vec3(0.3f, h * 0.5f, 0), AngleAxis(-60, axis::Forward),
                  {0.7f, 1.2f, 0.7f}, green);
        cacti.AddCollisionBox(base + Vec3(0, h * 0.5f, 0), Identity(), {0.7f, h, 0.7f});
        site.ShadeUnder(p, 1.2f, 0.4f);
    });
    cacti.Build(root, "Cacti", {MakePropMaterial("Cactus")});
    // Comes after the last ShadeUnder call, so the shade of both rocks and cacti is included.
    site.BuildShade();
    return parts;
}

}  // namespace rb
