// The stunt map: a flat packed arena with a dirt ring, kickers, a jump, a half-pipe,
// a wall ride, a container yard with rails and barrel slaloms, grass banks around it;
// and its surroundings (stands, masts, the arena wall), kept on their own root.

#include <cmath>

#include "content/gameplay/environments.h"
#include "content/gameplay/gameplay_world.h"
#include "content/gameplay/stunt_shapes.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/mesh.h"

namespace rb {

namespace {

constexpr float kArena = 190;  // the flat floor: |x|, |z| <= kArena

// A half-pipe along X: a flat bottom `floor` wide between two quarter pipes.
void AddHalfPipe(PropBatch& batch, Vec3 centre, float length, float floor, float radius,
                 const Color& tint) {
    constexpr int kSteps = 8;
    std::vector<Vec3> profile;  // (0, y, z) across the pipe, and the way its face looks
    std::vector<Vec3> facing;
    for (int s = kSteps; s >= 0; --s) {
        const float t = 0.5f * kPi * s / kSteps;
        profile.emplace_back(0, radius * (1 - std::cos(t)), -floor * 0.5f - radius * std::sin(t));
    }
    for (int s = 0; s <= kSteps; ++s) {
        const float t = 0.5f * kPi * s / kSteps;
        profile.emplace_back(0, radius * (1 - std::cos(t)), floor * 0.5f + radius * std::sin(t));
    }
    const float h = length * 0.5f;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const Vec3 mid = (profile[i] + profile[i + 1]) * 0.5f;
        const float side = mid.z < 0 ? -floor * 0.5f : floor * 0.5f;
        Vec3 outward = Vec3(0, radius, side) - mid;
        if (std::fabs(mid.z) <= floor * 0.5f + 1e-3f) outward = axis::Up;
        const Vec3 p0 = centre + profile[i], p1 = centre + profile[i + 1];
        AddFacing(batch, p0 + Vec3(-h, 0, 0), p0 + Vec3(h, 0, 0), p1 + Vec3(h, 0, 0),
                  p1 + Vec3(-h, 0, 0), outward, tint);
    }
}

// A wall ride along Z at `x`: the floor curving up into a near-upright wall of
// `radius`, facing -X (toward the arena), from z0 to z1.
void AddWallRide(PropBatch& batch, float x, float z0, float z1, float radius, const Color& tint,
                 const Color& band) {
    constexpr int kSteps = 10;
    const Vec2 centre(x - radius, radius);  // of the curve, in (x, y)
    for (int s = 0; s < kSteps; ++s) {
        const float t0 = 0.47f * kPi * s / kSteps, t1 = 0.47f * kPi * (s + 1) / kSteps;
        const Vec2 a(x - radius + radius * std::sin(t0), radius * (1 - std::cos(t0)));
        const Vec2 b(x - radius + radius * std::sin(t1), radius * (1 - std::cos(t1)));
        const Vec2 mid = (a + b) * 0.5f;
        const Vec3 outward(centre.x - mid.x, centre.y - mid.y, 0);
        AddFacing(batch, Vec3(a.x, a.y, z0), Vec3(a.x, a.y, z1), Vec3(b.x, b.y, z1),
                  Vec3(b.x, b.y, z0), outward, s == kSteps - 1 ? band : tint);
    }
}

}  // namespace

EnvironmentParts BuildStuntArena(GameObject& root) {
    EnvironmentSite site(root, kStuntSeed);
    site.spawns = {
        {{-160, -170}, 0}, {{-120, -170}, 0}, {{120, -170}, 0}, {{160, -170}, 0}, {{-170, 0}, 90}};
    site.anchors = {{{-40, -150}, 0}, {{40, -150}, 0}, {{0, -105}, 0}};
    // Round the jump, between the slalom and the bank, below the half-pipe.
    site.courseLoop = ChamferedLoop(-40, 110, -130, 90, 20);
    site.trackColor = Color(0.48f, 0.37f, 0.25f, 1);
    site.LayTracks();
    TerrainGrid& g = site.grid;
    for (int z = 0; z < TerrainGrid::kSamples; ++z)
        for (int x = 0; x < TerrainGrid::kSamples; ++x) {
            const Vec2 p = TerrainGrid::SamplePosition(x, z);
            const float r = std::max(std::fabs(p.x), std::fabs(p.y));
            float h = 0;
            int layer = kLayerRock;
            if (r > kArena) {
                // Grass banks climbing away from the arena.
                h = 0.3f * (r - kArena) +
                    1.5f * (1 + site.noise.Fbm(p.x, p.y, 30, 2)) * Clamp01((r - kArena) / 10);
                layer = kLayerGrass;
            } else {
                const float ring = glm::length(p);
                if (ring > 140 && ring < 152) layer = kLayerMud;  // the dirt ring
            }
            g.Height(x, z) = h + BorderRise(p);
            g.Layer(x, z) = static_cast<std::uint8_t>(layer);
        }
    site.FlattenPads();
    site.PaintTracks();
    site.PaintPads(kLayerRock);
    EnvironmentParts parts =
        site.Finish("Stunt Terrain",
                    {{0.33f, 0.50f, 0.22f, 1}, {0.45f, 0.34f, 0.22f, 1}, {0.52f, 0.52f, 0.50f, 1}},
                    "Env_Four_Pos_For_Car", 3);

    // Ramps collide as they are drawn; they drive as rock.
    PropBatch ramps(1);
    const Color concrete(0.72f, 0.70f, 0.66f, 1), stripe(0.95f, 0.75f, 0.15f, 1);
    AddRamp(ramps, {-120, 0, -40}, 0, 6, 10, 2, concrete);
    AddRamp(ramps, {-75, 0, 18}, 0, 8, 16, 4.5f, stripe);
    AddRamp(ramps, {60, 0, -60}, 0, 8, 14, 4, stripe);       // the jump's take-off
    AddRamp(ramps, {60, 0, -14}, 180, 10, 16, 4, concrete);  // and its landing
    AddRamp(ramps, {-160, 0, 140}, 90, 30, 8, 4, concrete);  // a bank to turn on
    AddRamp(ramps, {-20, 0, 40}, 90, 8, 12, 3, stripe);
    AddHalfPipe(ramps, {0, 0, 120}, 60, 10, 6, concrete);
    // Along the east side, a wall to ride at speed, its top edge banded red.
    AddWallRide(ramps, 186, 10, 130, 9, Color(0.30f, 0.55f, 0.85f, 1),
                Color(0.85f, 0.2f, 0.15f, 1));
    // Up onto the container stack in the north-west.
    AddRamp(ramps, {-85, 0, 112}, 0, 6, 14, 2.6f, stripe);
    ramps.Build(root, "StuntRamps", {MakePropMaterial("Ramps")}, "Rock");

    const MeshPtr drum = primitives::Cylinder(0.45f, 0.45f, 1.2f, 8);
    PropBatch barrels(1);
    auto barrel = [&](Vec3 at, int k) {
        const Color paint = k % 2 ? Color(0.80f, 0.15f, 0.10f, 1) : Color(0.15f, 0.30f, 0.75f, 1);
        barrels.Add(*drum, at, Identity(), Vec3(1), paint);
        barrels.AddCollisionBox(at + Vec3(0, 0.6f, 0), Identity(), {0.9f, 1.2f, 0.9f});
    };
    for (int k = 0; k < 10; ++k)  // a slalom
        barrel({-150.0f + 10 * k, 0, 70.0f + (k % 2 ? 4 : -4)}, k);
    for (int k = 0; k < 12; ++k)  // a row to weave between on the way back
        barrel({90.0f + 6 * k, 0, 150}, k);
    for (int k = 0; k < 6; ++k)  // a stack beside the jump
        barrel({80.0f + (k % 3) * 1.0f, k / 3 * 1.2f, -40}, k + 1);
    barrels.Build(root, "Barrels", {MakePropMaterial("Barrels")});

    // Shipping containers in the north-west, a row to drive along on top and a few
    // stacked two high, and low rails beside them.
    const MeshPtr box = primitives::Cube();
    PropBatch yard(1);
    const Color paints[] = {{0.75f, 0.18f, 0.12f, 1},
                            {0.12f, 0.35f, 0.65f, 1},
                            {0.15f, 0.55f, 0.30f, 1},
                            {0.85f, 0.60f, 0.10f, 1}};
    auto container = [&](Vec3 at, float heading, int k) {
        const Quat turn = AngleAxis(heading, axis::Up);
        const Vec3 size(2.4f, 2.6f, 12.0f);
        yard.Add(*box, at + Vec3(0, 1.3f, 0), turn, size, paints[k % 4]);
        yard.AddCollisionBox(at + Vec3(0, 1.3f, 0), turn, size);
    };
    for (int k = 0; k < 4; ++k)
        container({-85.0f + (k % 2 ? 2.4f : 0) - 1.2f, 0, 132.0f + 12.0f * (k / 2)}, 0, k);
    for (int k = 0; k < 3; ++k)
        container({-112.0f, 2.6f * static_cast<float>(k % 2), 130.0f + 14.0f * k}, 90, k + 1);
    container({-112.0f, 0, 130.0f + 14.0f}, 90, 3);
    for (int k = 0; k < 3; ++k) {
        const Vec3 at(-100.0f + 8.0f * k, 0.35f, 104.0f);
        yard.Add(*box, at, Identity(), {0.25f, 0.7f, 7}, Color(0.8f, 0.8f, 0.82f, 1));
        yard.AddCollisionBox(at, Identity(), {0.25f, 0.7f, 7});
    }
    yard.Build(root, "Containers", {MakePropMaterial("Containers")}, "Rock");
    return parts;
}

void BuildStuntSurroundings(GameObject& root) {
    const MeshPtr cube = primitives::Cube();
    const MeshPtr pole = primitives::Cylinder(0.4f, 0.3f, 1, 6);
    PropBatch stands(2);
    const Color concrete(0.62f, 0.62f, 0.60f, 1);
    // The arena wall: low blocks all round, the edge of the floor.
    const float edge = kArena + 1;
    for (int side = 0; side < 4; ++side) {
        const Quat turn = AngleAxis(90.0f * side, axis::Up);
        for (int k = 0; k < 19; ++k) {
            const Vec3 at = turn * Vec3(-180.0f + 20 * k, 0.6f, edge);
            const Vec3 size = turn * Vec3(19.6f, 1.2f, 1.0f);
            const Vec3 abs(std::fabs(size.x), size.y, std::fabs(size.z));
            stands.Add(*cube, at, Identity(), abs, k % 2 ? concrete : Color(0.8f, 0.2f, 0.15f, 1));
            stands.AddCollisionBox(at, Identity(), abs);
        }
    }
    // Stands behind the north and west walls, stepped up the bank, each step clear of
    // the bank under it (up to 3 m over its slope).
    for (int side : {0, 3}) {
        const Quat turn = AngleAxis(90.0f * side, axis::Up);
        for (int step = 0; step < 4; ++step) {
            const float top = 4.5f + 2.0f * step;
            const Vec3 at = turn * Vec3(0, (top - 8) * 0.5f, edge + 6 + 3 * step);
            const Vec3 size = turn * Vec3(120, top + 8, 3);
            const Vec3 abs(std::fabs(size.x), size.y, std::fabs(size.z));
            stands.Add(*cube, at, Identity(), abs, Color(0.55f + 0.05f * step, 0.56f, 0.6f, 1));
            stands.AddCollisionBox(at, Identity(), abs);
        }
    }
    // Floodlight masts at the corners; their lamps glow.
    for (int c = 0; c < 4; ++c) {
        const Vec3 at((c & 1) ? 186.0f : -186.0f, 0, (c & 2) ? 186.0f : -186.0f);
        stands.Add(*pole, at, Identity(), {1, 22, 1}, Color(0.35f, 0.36f, 0.38f, 1));
        stands.Add(*cube, at + Vec3(0, 22.5f, 0), Identity(), {3.5f, 1.5f, 1.0f},
                   Color(1, 0.95f, 0.8f, 1), 1);
        stands.AddCollisionBox(at + Vec3(0, 11, 0), Identity(), {0.8f, 22, 0.8f});
    }
    MaterialPtr lamp = Material::Create(ShaderKind::Unlit, "Floodlights");
    stands.Build(root, "ArenaSurroundings", {MakePropMaterial("Stands"), lamp});
}

}  // namespace rb
