// The dirt tracks of every environment: one network joining each spawn point and
// each mission start, open for the clearance beyond its edges, painted as dirt and
// driven as dirt.

#include "content/gameplay/track_network.h"

#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "content/gameplay/terrain_grid.h"
#include "content/gameplay/world_fixture.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/vehicle/surface.h"

namespace rb {
namespace {

constexpr int kWallLayer = 17;

Vec2 Flat(const Vec3& p) {
    return {p.x, p.z};
}

// The places a car is put or a mission begins in environment e.
std::vector<GameObject*> StartsOf(const GameplayWorld& w, int e) {
    std::vector<GameObject*> out;
    for (const auto& s : SpawnsOf(w, e)) out.push_back(s.get());
    for (std::size_t i = 0; i < w.Mission_Pickers[e]->childCount(); ++i)
        out.push_back(w.Mission_Pickers[e]->child(i));
    return out;
}

TEST(TrackNetworkTest, EdgeDistanceAndNearestPointFollowTheCentreLines) {
    TrackNetwork tracks;
    tracks.Add({{{0, 0}, {10, 0}}, false, 2});
    // A closed square: its fourth side runs from (20, 5) back down to (20, -5).
    tracks.Add({{{20, -5}, {30, -5}, {30, 5}, {20, 5}}, true, 1});
    const struct {
        Vec2 p;
        float edge;
        Vec2 nearest;
    } cases[] = {
        {{5, 0}, -2, {5, 0}},   // on the open path's centre line
        {{5, 3}, 1, {5, 0}},    // a metre beyond its edge
        {{-4, 0}, 2, {0, 0}},   // past its open end
        {{25, 7}, 1, {25, 5}},  // beside the square's top
        {{18, 0}, 1, {20, 0}},  // beside the side that only closing the path makes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_NEAR(tracks.EdgeDistance(c.p), c.edge, 1e-4f);
        EXPECT_NEAR(glm::length(tracks.NearestPoint(c.p) - c.nearest), 0, 1e-4f);
    }
    EXPECT_GT(TrackNetwork{}.EdgeDistance({0, 0}), 1e6f) << "no track is far from everywhere";
}

class TracksTest : public WorldTest {};

TEST_F(TracksTest, EverySpawnAndMissionStartIsOnOneConnectedNetwork) {
    for (int e = 0; e < 4; ++e) {
        SCOPED_TRACE(e);
        const TrackNetwork& tracks = world().tracks[e];
        ASSERT_FALSE(tracks.empty());
        for (GameObject* start : StartsOf(world(), e))
            EXPECT_LE(tracks.EdgeDistance(Flat(start->transform().position())), 0)
                << start->Path() << " is off the tracks";
        // Two paths meet where a corner of one lies on the other; from the first path
        // every other must be reached.
        const std::vector<TrackPath>& paths = tracks.paths();
        std::vector<int> group(paths.size());
        std::iota(group.begin(), group.end(), 0);
        auto root = [&](int i) {
            while (group[i] != i) i = group[i];
            return i;
        };
        for (std::size_t i = 0; i < paths.size(); ++i)
            for (std::size_t j = 0; j < paths.size(); ++j) {
                if (i == j || paths[i].points.empty()) continue;
                TrackNetwork other;
                other.Add(paths[j]);
                for (Vec2 corner : paths[i].points)
                    if (other.EdgeDistance(corner) <= 0) group[root(i)] = root(j);
            }
        for (std::size_t i = 1; i < paths.size(); ++i)
            EXPECT_EQ(root(static_cast<int>(i)), root(0)) << "path " << i << " is cut off";
    }
}

TEST_F(TracksTest, NoObstacleStandsOnATrackOrWithinItsClearance) {
    for (int e = 0; e < 4; ++e) {
        SCOPED_TRACE(e);
        const Collider* terrain = world().terrains[e]->GetComponent<TerrainCollider>();
        std::map<std::string, std::pair<int, Vec2>> hits;  // samples, and the first
        world().tracks[e].ForEachSegment([&](Vec2 a, Vec2 b, float halfWidth) {
            const float length = glm::length(b - a);
            for (float s = 0; s <= length; s += 1.0f) {
                const Vec2 p = a + (b - a) * (s / std::max(length, 1e-6f));
                const Vec3 at(p.x, GroundHeight(world(), e, p.x, p.y) + 1, p.y);
                for (Collider* c :
                     Physics::OverlapSphere(at, halfWidth + TrackNetwork::kClearance - 0.05f))
                    if (c != terrain && c->gameObject().layer != kWallLayer)
                        if (hits[c->gameObject().Path()].first++ == 0)
                            hits[c->gameObject().Path()].second = p;
            }
        });
        for (const auto& [path, found] : hits)
            ADD_FAILURE() << path << " stands within the clearance of a track (" << found.first
                          << " samples, the first at " << found.second.x << ", " << found.second.y
                          << ")";
    }
}

TEST_F(TracksTest, TracksArePaintedAndDrivenAsDirt) {
    const SurfaceMap* dirt = nullptr;
    for (const SurfaceMap& m : world().groundPreset->surfaceMaps)
        if (m.name == "Dirt") dirt = &m;
    ASSERT_NE(dirt, nullptr);
    ASSERT_EQ(dirt->terrainTextureIndex, std::vector<int>{kLayerDirt});
    for (int e = 0; e < 4; ++e) {
        SCOPED_TRACE(e);
        const auto* textures = world().terrains[e]->GetComponent<TerrainTextures>();
        ASSERT_NE(textures, nullptr);
        // Along every path, off the pads that are painted over its ends.
        std::vector<Vec2> pads;
        for (GameObject* start : StartsOf(world(), e))
            pads.push_back(Flat(start->transform().position()));
        int onDirt = 0, samples = 0;
        world().tracks[e].ForEachSegment([&](Vec2 a, Vec2 b, float) {
            const float length = glm::length(b - a);
            for (float s = 0; s <= length; s += 2.0f) {
                const Vec2 p = a + (b - a) * (s / std::max(length, 1e-6f));
                bool onPad = false;
                for (Vec2 pad : pads) onPad = onPad || glm::length(p - pad) < 12;
                if (onPad) continue;
                ++samples;
                if (textures->IndexAt(Vec3(p.x, 0, p.y)) == kLayerDirt) ++onDirt;
            }
        });
        EXPECT_GE(onDirt * 100, samples * 98) << onDirt << " of " << samples << " on dirt";
    }
}

}  // namespace
}  // namespace rb
