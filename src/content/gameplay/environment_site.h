#pragma once
// What the four environment builders share: the terrain grid being shaped, the places
// cars start and missions begin (kept flat and free of props), and the objects made
// from them under the environment's root.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "content/gameplay/ford.h"
#include "content/gameplay/prop_batch.h"
#include "content/gameplay/terrain_grid.h"
#include "content/gameplay/terrain_noise.h"
#include "content/gameplay/track_network.h"
#include "controls/world/contact_shadow.h"
#include "platform/core/math.h"
#include "platform/render/color.h"

namespace rb {

class GameObject;
class Scene;

// A place on the ground in the environment's local frame: position and heading in
// degrees about +Y (0 faces +Z).
struct Spot {
    Vec2 position;
    float heading = 0;
};

// What an environment builder hands back to the world.
struct EnvironmentParts {
    GameObject* root = nullptr;
    GameObject* terrain = nullptr;
    GameObject* missionPickers = nullptr;
    std::vector<GameObject*> spawnPoints;
    // The closed loop the gate courses follow, local x and z (see EnvironmentSite).
    std::vector<Vec2> courseLoop;
    // The dirt tracks, local x and z.
    TrackNetwork tracks;
};

class EnvironmentSite {
  public:
    // Layer colours of the terrain mesh, indexed by TerrainLayer.
    EnvironmentSite(GameObject& root, std::uint32_t seed);

    TerrainGrid grid;
    TerrainNoise noise;
    std::vector<Spot> spawns;   // where cars start; they face open ground
    std::vector<Spot> anchors;  // mission starts: checkpoint, time trial, stunt
    // A closed loop of corners the gate courses are laid along: the main track, wide
    // enough for the gates' weave, so every course drives on open ground.
    std::vector<Vec2> courseLoop;
    // The main track and the spurs to every spawn and mission start (LayTracks).
    TrackNetwork tracks;
    // What the tracks are painted in (the kLayerDirt colour of the terrain).
    Color trackColor{0.45f, 0.35f, 0.24f, 1};
    static constexpr float kLoopHalfWidth = 7.0f;
    static constexpr float kSpurHalfWidth = 3.5f;

    // The soft shade under the props (ShadeUnder adds, BuildShade draws them all).
    GroundBlobs shade;

    // Water the tracks cross (DigFords digs them, Finish fills them).
    std::vector<Ford> fords;

    // Lays the tracks from the course loop, the spawns and the anchors (call once they
    // are set, before anything asks Clear).
    void LayTracks();
    // True when a prop of radius `margin` at `p` keeps off every spawn pad, every
    // mission start and every track with its clearance, and stays on the terrain.
    bool Clear(Vec2 p, float margin) const;
    // Smooths the ground along the tracks (call after shaping, before FlattenPads),
    // so their banks stay gentle enough to take at speed.
    void EaseTracks();
    // Paints the tracks as packed dirt (call after the layers, before PaintPads).
    void PaintTracks();
    // Grades the track ahead of every spawn and flattens the pads under spawns and
    // anchors (call after shaping, before layers).
    void FlattenPads();
    // A ford across the straight track out of spawn `spawn`, `along` metres from it.
    void FordAhead(int spawn, float along);
    // Digs every ford (call after FlattenPads).
    void DigFords();
    // Paints the fords' beds with `layer` (call after the layers, before PaintTracks,
    // which keeps the track through them as dirt).
    void PaintFords(int layer);
    // Up to `count` centres of hills of `radius` on open ground: clear of every track,
    // pad and ford by `radius` and more, and where `allowed` says (the most open
    // places first, each at least two radii from the others).
    template <typename Fn>
    std::vector<Vec2> OpenGround(float radius, int count, Fn&& allowed) const;
    // A contact shadow on the ground round a prop standing at `p`, `radius` across.
    void ShadeUnder(Vec2 p, float radius, float strength = 0.45f);
    // One object under the root drawing every ShadeUnder blob (call once the props are
    // placed).
    void BuildShade();
    // Paints the pads with `layer` (cars start on predictable ground).
    void PaintPads(int layer);
    // Ground height at a local point, of the grid as it stands.
    float Ground(Vec2 p) const { return grid.HeightAt(p.x, p.y); }
    Vec3 OnGround(Vec2 p, float lift = 0) const { return {p.x, Ground(p) + lift, p.y}; }

    // Builds the terrain object, spawn points, mission pickers (inactive) and the
    // border walls. `spawnArray` names the spawn points ("Env_One_Pos_For_Car", ...).
    EnvironmentParts Finish(std::string terrainName, const std::vector<Color>& layerColors,
                            const std::string& spawnArray, int env);

    GameObject& root() const { return root_; }
    Scene& scene() const;

  private:
    void GradeTrack(const Spot& spawn);
    // A spur from `from` to the nearest point of the main track, bending gently.
    TrackPath SpurToLoop(Vec2 from, std::vector<Vec2> start) const;

    GameObject& root_;
};

template <typename Fn>
std::vector<Vec2> EnvironmentSite::OpenGround(float radius, int count, Fn&& allowed) const {
    struct Candidate {
        Vec2 p;
        float room;
    };
    std::vector<Candidate> candidates;
    const float reach = TerrainGrid::kDrivable - radius * 0.5f;
    for (float z = -reach; z <= reach; z += 10)
        for (float x = -reach; x <= reach; x += 10) {
            const Vec2 p(x, z);
            if (!Clear(p, radius) || !allowed(p)) continue;
            candidates.push_back({p, tracks.EdgeDistance(p)});
        }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.room > b.room; });
    std::vector<Vec2> out;
    for (const Candidate& c : candidates) {
        if (static_cast<int>(out.size()) >= count) break;
        bool apart = true;
        for (Vec2 o : out) apart = apart && glm::length(o - c.p) > 2 * radius;
        if (apart) out.push_back(c.p);
    }
    return out;
}

// A rectangle's outline with its corners cut by `chamfer`, as a loop of corners.
std::vector<Vec2> ChamferedLoop(float xMin, float xMax, float zMin, float zMax, float chamfer);

// Deterministic scatter: calls `place(p, r)` for jittered points on a `spacing` grid
// over the terrain, r in [0, 1) a per-point random value.
template <typename Fn>
void Scatter(const TerrainNoise& noise, float spacing, float extent, Fn&& place) {
    const int n = static_cast<int>(2 * extent / spacing);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float jx = noise.Hash01(i * 2, j * 2 + 1), jz = noise.Hash01(i * 2 + 1, j * 2);
            const Vec2 p(-extent + (i + jx) * spacing, -extent + (j + jz) * spacing);
            place(p, noise.Hash01(i + 7919, j - 104729));
        }
}

}  // namespace rb
