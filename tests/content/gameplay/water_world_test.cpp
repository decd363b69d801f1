// The open maps' water and hills: a ford on a track of every open map, sunk in its
// banks so the water never stands above the land; hills off the tracks worth the
// climb; the shade under the props lying on the ground.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/gameplay/world_fixture.h"
#include "controls/water/water_area.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace rb {
namespace {

constexpr int kOpenMaps = 3;  // forest, sand, snow

class WaterWorldTest : public WorldTest {};

TEST_F(WaterWorldTest, EveryOpenMapHasAFordOnATrackSunkInItsBanks) {
    for (int e = 0; e < kOpenMaps; ++e) {
        SCOPED_TRACE(e);
        GameObject* ford = world().Env[e]->FindChild("Ford1");
        ASSERT_NE(ford, nullptr);
        const auto* water = ford->GetComponent<WaterArea>();
        ASSERT_NE(water, nullptr);
        const Vec3 c = ford->transform().position();
        EXPECT_LE(world().tracks[e].EdgeDistance({c.x, c.z}), 0) << "a track runs through it";
        // Deep enough to wet the wheels in the middle, shallow enough to drive.
        const float bed = GroundHeight(world(), e, c.x, c.z);
        EXPECT_GT(c.y - bed, 0.35f);
        EXPECT_LT(c.y - bed, 0.8f);
        // All round, just past the water's edge, the bank stands above the surface; and
        // the water's mesh reaches under the bank.
        const Vec3 across = ford->transform().right();
        const Vec3 along = ford->transform().forward();
        const float edge = water->Radius + 1.5f;
        for (float t = -1; t <= 1.001f; t += 0.25f)
            for (float side : {-1.0f, 1.0f}) {
                const Vec3 p = c + across * (t * water->HalfLength) + along * (side * edge);
                EXPECT_GT(GroundHeight(world(), e, p.x, p.z), c.y)
                    << "water would show above the land at " << p.x << "," << p.z;
            }
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 end = c + across * (side * (water->HalfLength + edge));
            EXPECT_GT(GroundHeight(world(), e, end.x, end.z), c.y) << "past the end";
        }
        const Bounds b = ford->GetComponent<MeshRenderer>()->worldBounds();
        EXPECT_NEAR(b.center.y, c.y, 0.01f) << "a flat surface";
        EXPECT_GT(b.extents.x + b.extents.z, water->HalfLength + water->Radius);
    }
}

TEST_F(WaterWorldTest, EveryOpenMapHasHillsToClimbOffTheTracks) {
    for (int e = 0; e < kOpenMaps; ++e) {
        SCOPED_TRACE(e);
        const Vec3 centre = world().Env[e]->transform().position();
        // The steepest long climb: the rise over 40 m, from a point off the tracks.
        float best = 0;
        // Inside the map, away from the rim that rises at its edge.
        for (float z = -160; z <= 160; z += 8)
            for (float x = -160; x <= 160; x += 8) {
                const Vec2 p(centre.x + x, centre.z + z);
                if (world().tracks[e].EdgeDistance(p) < 30) continue;
                const float here = GroundHeight(world(), e, p.x, p.y);
                for (Vec2 d : {Vec2(40, 0), Vec2(0, 40), Vec2(28, 28), Vec2(28, -28)})
                    best = std::max(
                        best, std::fabs(GroundHeight(world(), e, p.x + d.x, p.y + d.y) - here));
            }
        EXPECT_GT(best, 12.0f) << "a climb of " << best << " m over 40 m";
    }
}

TEST_F(WaterWorldTest, PropShadowsLieOnTheGround) {
    for (int e = 0; e < kOpenMaps; ++e) {
        SCOPED_TRACE(e);
        GameObject* shade = world().Env[e]->FindChild("GroundShadows");
        ASSERT_NE(shade, nullptr);
        const auto* r = shade->GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr);
        const std::vector<Vec3>& v = r->mesh->vertices();
        ASSERT_GT(v.size(), 100u) << "a shadow under every prop";
        const Vec3 origin = shade->transform().position();
        int off = 0;
        for (std::size_t i = 0; i < v.size(); i += 7) {
            const Vec3 p = origin + v[i];
            const float lift = p.y - GroundHeight(world(), e, p.x, p.z);
            if (lift < 0.0f || lift > 0.2f) ++off;
        }
        EXPECT_EQ(off, 0) << "shadow points off the ground";
    }
}

}  // namespace
}  // namespace rb
