/*
 * Shapes one environment's ground on a height and layer grid, then turns the grid and the lists of
 * spots into scene objects under the root. Spawns, anchors and the course loop are plain public
 * lists to be filled first; LayTracks derives the track network from them, and Clear, the easing
 * and the track painting read that network. The shaping and painting steps edit the same grid in
 * place, so their order decides the result: ease, pads, fords, then paint. Finish reads heights
 * back from the grid, so ground changed after it would leave the spawn points and triggers at the
 * old heights.
 */
#include "content/gameplay/environment_site.h"

#include <algorithm>
#include <cmath>

#include "content/gameplay/gameplay_world.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace rb {

namespace {

// Shared by the flattening, the painting, the grade's level start and the spacing in Clear, so a
// change here moves them together.
constexpr float kPadRadius = 10.0f;
constexpr float kPadFalloff = 14.0f;
constexpr float kTrackAhead = 70.0f;  // open ground kept ahead of every spawn
constexpr float kTrackHalfWidth = 8.0f;
// Invisible walls are never a winch anchor.
constexpr int kWallLayer = 17;

// The clamp lets callers pass values outside 0 to 1: a point still inside a full-strength zone
// gives a negative t and so 0. At t = 0.25 the result is about 0.16.
float SmoothStep(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

// A unit vector on the ground, where the y of a Vec2 holds z: heading 0 gives (0, 1) and heading
// 90 gives (1, 0).
Vec2 Forward(float heading) {
    return {std::sin(heading * kDeg2Rad), std::cos(heading * kDeg2Rad)};
}

}  // namespace

// Eight corners in order round the outline, the first not repeated at the end, since the track
// path is flagged as closed. The chamfer must stay under half the shorter side or the corners
// cross over. With x and z from -100 to 100 and a chamfer of 30 it starts (-70, -100), (70, -100),
// (100, -70).
std::vector<Vec2> ChamferedLoop(float xMin, float xMax, float zMin, float zMax, float chamfer) {
    const float c = chamfer;
    return {{xMin + c, zMin}, {xMax - c, zMin}, {xMax, zMin + c}, {xMax, zMax - c},
            {xMax - c, zMax}, {xMin + c, zMax}, {xMin, zMax - c}, {xMin, zMin + c}};
}

// The root is held by reference, so it must outlive the site.
EnvironmentSite::EnvironmentSite(GameObject& root, std::uint32_t seed) : noise{seed}, root_(root) {}

Scene& EnvironmentSite::scene() const {
    return root_.scene();
}

// A prop of radius 2 must stand at least 18 m from a spawn or anchor: 10 for the pad, 6 spare and
// its own 2. The answer reflects the fords and tracks present at the time of the call.
bool EnvironmentSite::Clear(Vec2 p, float margin) const {
    const float edge = TerrainGrid::kHalf - 6.0f - margin;
    if (std::fabs(p.x) > edge || std::fabs(p.y) > edge) return false;
    for (const Spot& s : spawns)
        if (glm::length(p - s.position) < kPadRadius + 6.0f + margin) return false;
    for (const Spot& a : anchors)
        if (glm::length(p - a.position) < kPadRadius + 6.0f + margin) return false;
    for (const Ford& f : fords)
        if (f.AxisDistance(p) < f.bowl + margin) return false;
    return tracks.EdgeDistance(p) >= TrackNetwork::kClearance + margin;
}

// The ford takes the spawn's heading and its long axis lies at right angles to that, so the water
// crosses the straight. The spawn must already be listed; a bad index is logged and adds no ford.
void EnvironmentSite::FordAhead(int spawn, float along) {
    if (spawn < 0 || spawn >= static_cast<int>(spawns.size())) {
        Log::Error(Cat("FordAhead: no spawn ", spawn, " of ", spawns.size()));
        return;
    }
    const Spot& s = spawns[static_cast<std::size_t>(spawn)];
    Ford f;
    f.centre = s.position + Forward(s.heading) * along;
    f.heading = s.heading;
    fords.push_back(f);
}

void EnvironmentSite::ShadeUnder(Vec2 p, float radius, float strength) {
    shade.Add(p, {radius, radius}, 0, strength, [this](Vec2 q) { return Ground(q); });
}

void EnvironmentSite::BuildShade() {
    if (shade.empty()) return;
    GameObject* o = scene().CreateObject("GroundShadows", &root_);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = shade.Build("GroundShadows");
    r->materials = {GroundBlobs::MakeMaterial("GroundShadows")};
    r->castShadows = false;
    r->receiveShadows = false;
}

// Dig also stores the water level in the ford, hence the non-const reference; Finish places the
// water surface at that level.
void EnvironmentSite::DigFords() {
    for (Ford& f : fords) f.Dig(grid);
}

// The margin carries the bed's layer 1.5 m past the waterline, on to the dry bank.
void EnvironmentSite::PaintFords(int layer) {
    for (int z = 0; z < TerrainGrid::kSamples; ++z)
        for (int x = 0; x < TerrainGrid::kSamples; ++x)
            for (const Ford& f : fords)
                if (f.Wet(TerrainGrid::SamplePosition(x, z), 1.5f))
                    grid.Layer(x, z) = static_cast<std::uint8_t>(layer);
}

void EnvironmentSite::LayTracks() {
    tracks = TrackNetwork{};
    // Kept apart from `tracks`, which grows below, so each straight is tested against the main
    // track and not against spurs laid before it.
    TrackNetwork loop;
    if (courseLoop.size() >= 2) loop.Add({courseLoop, true, kLoopHalfWidth});
    tracks = loop;
    for (const Spot& s : spawns) {
        // Straight out of the pad along the graded ground ahead; on to the main track
        // unless the straight already crosses it.
        const Vec2 end = s.position + Forward(s.heading) * kTrackAhead;
        // Stays huge when there is no loop, which picks the SpurToLoop branch; that then returns
        // just the straight.
        float nearest = 1e9f;
        Vec2 crossing = end;
        for (float d = 0; d <= kTrackAhead && !loop.empty(); d += 2) {
            const Vec2 p = s.position + Forward(s.heading) * d;
            if (loop.EdgeDistance(p) < nearest) {
                nearest = loop.EdgeDistance(p);
                crossing = p;
            }
        }
        // Zero or less means a sample of the straight lies on the main track, and the crossing is
        // on the same line, so no bend is needed. Otherwise the path runs from the pad to the end
        // of the straight and bends on to the loop from there.
        if (nearest <= 0)
            tracks.Add({{s.position, crossing, end}, false, kSpurHalfWidth});
        else
            tracks.Add(SpurToLoop(end, {s.position}));
    }
    for (const Spot& a : anchors) tracks.Add(SpurToLoop(a.position, {}));
}

// `start` holds the points that come before `from`. Without a loop the spur ends at `from`.
TrackPath EnvironmentSite::SpurToLoop(Vec2 from, std::vector<Vec2> start) const {
    TrackPath spur{std::move(start), false, kSpurHalfWidth};
    spur.points.push_back(from);
    if (courseLoop.size() < 2) return spur;
    TrackNetwork loop;
    loop.Add({courseLoop, true, kLoopHalfWidth});
    const Vec2 to = loop.NearestPoint(from);
    const float length = glm::length(to - from);
    // Already at the loop; this also keeps the division below away from zero.
    if (length < 1.0f) return spur;
    // A gentle bend, the same way every build, so the spur reads as a track and not
    // as a ruled line; none at the ends, where it meets the pad and the loop.
    const Vec2 along = (to - from) / length;
    const Vec2 side(along.y, -along.x);
    // A spur of 50 m bends by 4 m at its middle, and from 75 m up the bend stays at 6. The hash of
    // the start point picks the side, so it depends on the seed and the place alone.
    const float bend =
        std::min(6.0f, 0.08f * length) *
        (noise.Hash01(static_cast<int>(from.x), static_cast<int>(from.y)) < 0.5f ? -1.0f : 1.0f);
    // 50 m gives 4 pieces and so 3 inner points, pushed aside by about 2.8, 4 and 2.8 m. Under 24
    // m there is one piece and the spur stays straight.
    const int pieces = std::max(1, static_cast<int>(length / 12.0f));
    for (int k = 1; k < pieces; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(pieces);
        spur.points.push_back(from + along * (length * t) + side * (bend * std::sin(kPi * t)));
    }
    spur.points.push_back(to);
    return spur;
}

void EnvironmentSite::GradeTrack(const Spot& s) {
    // The ground ahead of a spawn becomes an even grade from the pad to where the
    // track meets the land again, so a car leaves the pad without a wall or a drop.
    const Vec2 f = Forward(s.heading);
    const float length = kTrackAhead + 20.0f;
    const float fade = 20.0f;  // beside the track and at its end, back to the land
    // Both end levels are read before the loop writes to the grid, so the grade doesn't feed on
    // its own changes.
    const float level = grid.HeightAt(s.position.x, s.position.y);
    const Vec2 end = s.position + f * length;
    const float endLevel = grid.HeightAt(end.x, end.y);
    for (int z = 0; z < TerrainGrid::kSamples; ++z)
        for (int x = 0; x < TerrainGrid::kSamples; ++x) {
            const Vec2 d = TerrainGrid::SamplePosition(x, z) - s.position;
            const float along = glm::dot(d, f);
            const float across = std::fabs(d.x * f.y - d.y * f.x);
            if (along < 0 || along > length || across > kTrackHalfWidth + fade) continue;
            // Full strength up to 8 m from the centre line, half at 18, none at 28. Lengthwise it
            // is full to 70 m and gone at 90.
            float weight = 1 - SmoothStep((across - kTrackHalfWidth) / fade);
            weight *= 1 - SmoothStep((along - (length - fade)) / fade);
            // Level for the first 10 m, under the pad, then eased over the remaining 80: at 50 m
            // ahead the target is halfway between the two levels.
            const float t = SmoothStep(std::max(0.0f, along - kPadRadius) / (length - kPadRadius));
            const float target = level + (endLevel - level) * t;
            grid.Height(x, z) += (target - grid.Height(x, z)) * weight;
        }
}

void EnvironmentSite::EaseTracks() {
    if (tracks.empty()) return;
    // A wide box blur of the land, blended in on the tracks and their verges and faded
    // out beyond.
    constexpr int kReach = 4;  // samples each way: 16 m
    constexpr float kFade = 16.0f;
    // The blur reads this copy; reading the live grid would mix already smoothed neighbours into
    // later samples.
    const TerrainGrid before = grid;
    for (int z = 0; z < TerrainGrid::kSamples; ++z)
        for (int x = 0; x < TerrainGrid::kSamples; ++x) {
            const float d = tracks.EdgeDistance(TerrainGrid::SamplePosition(x, z));
            if (d > TrackNetwork::kClearance + kFade) continue;
            float sum = 0;
            // The window is 81 samples inland but is cut at the terrain's edge, down to 25 in a
            // corner, so the mean divides by the real count.
            int n = 0;
            for (int j = std::max(z - kReach, 0);
                 j <= std::min(z + kReach, TerrainGrid::kSamples - 1); ++j)
                for (int i = std::max(x - kReach, 0);
                     i <= std::min(x + kReach, TerrainGrid::kSamples - 1); ++i) {
                    sum += before.Height(i, j);
                    ++n;
                }
            const float weight = 1 - SmoothStep((d - TrackNetwork::kClearance) / kFade);
            grid.Height(x, z) += (sum / static_cast<float>(n) - grid.Height(x, z)) * weight;
        }
}

// The grades of all spawns come before any pad, so a grade that runs across another pad can't
// leave it tilted.
void EnvironmentSite::FlattenPads() {
    for (const Spot& s : spawns) GradeTrack(s);
    for (const Spot& s : spawns) grid.FlattenPad(s.position, kPadRadius, kPadFalloff);
    for (const Spot& a : anchors) grid.FlattenPad(a.position, kPadRadius, kPadFalloff);
}

void EnvironmentSite::PaintTracks() {
    // Half a metre over the edge, so a narrow spur on the 4 m grid never breaks up.
    for (int z = 0; z < TerrainGrid::kSamples; ++z)
        for (int x = 0; x < TerrainGrid::kSamples; ++x)
            if (tracks.EdgeDistance(TerrainGrid::SamplePosition(x, z)) < 0.5f)
                grid.Layer(x, z) = static_cast<std::uint8_t>(kLayerDirt);
}

void EnvironmentSite::PaintPads(int layer) {
    for (const Spot& s : spawns) grid.PaintDisc(s.position, kPadRadius, layer);
    for (const Spot& a : anchors) grid.PaintDisc(a.position, kPadRadius, layer);
}

EnvironmentParts EnvironmentSite::Finish(std::string terrainName,
                                         const std::vector<Color>& layerColors,
                                         const std::string& spawnArray, int env) {
    EnvironmentParts parts;
    parts.root = &root_;
    parts.courseLoop = courseLoop;
    parts.tracks = tracks;
    std::vector<Color> colors = layerColors;
    // Makes the dirt index valid even for a short list; layers the caller left out below it become
    // opaque black. The dirt entry is then replaced, whatever the caller gave.
    colors.resize(std::max<std::size_t>(colors.size(), kLayerDirt + 1), Color(0, 0, 0, 1));
    colors[kLayerDirt] = trackColor;
    parts.terrain = MakeTerrainObject(root_, std::move(terrainName), grid, colors, noise.seed);

    GameObject* spawnGroup = scene().CreateObject("SpawnPoints", &root_);
    for (std::size_t i = 0; i < spawns.size(); ++i) {
        GameObject* p = scene().CreateObject(Cat(spawnArray, "[", i, "]"), spawnGroup);
        p->transform().SetLocalPosition(OnGround(spawns[i].position, kSpawnLift));
        p->transform().SetLocalEulerAngles(Vec3(0, spawns[i].heading, 0));
        parts.spawnPoints.push_back(p);
    }

    // Empty anchors on flat ground where the mission start triggers go.
    parts.missionPickers = scene().CreateObject(Cat("Mission_Pickers[", env, "]"), &root_);
    static const char* const kAnchorNames[] = {"CheckPointStart1", "TimeTrailStart1",
                                               "StuntStart1"};
    // The order of `anchors` decides which trigger name each gets; from the fourth on the name
    // carries the index, as in MissionStart3.
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const std::string name = i < 3 ? kAnchorNames[i] : Cat("MissionStart", i);
        GameObject* a = scene().CreateObject(name, parts.missionPickers);
        a->transform().SetLocalPosition(OnGround(anchors[i].position));
        a->transform().SetLocalEulerAngles(Vec3(0, anchors[i].heading, 0));
    }
    parts.missionPickers->SetActive(false);

    for (std::size_t i = 0; i < fords.size(); ++i)
        MakeFordWater(root_, fords[i], Cat("Ford", i + 1).c_str());

    // Walls just outside the drivable area, tall enough to cover the terrain's relief.
    GameObject* borders = scene().CreateObject("Borders", &root_);
    // The extra 8 m of length runs each wall 4 m past its neighbour's centre line, so the corners
    // are closed.
    const float at = TerrainGrid::kDrivable + 4.0f;
    const float length = 2 * at + 8.0f;
    // Centred on the root's zero height, so it spans 60 m up and 60 m down.
    const float height = 120.0f;
    const struct {
        const char* name;
        Vec3 position, size;
    } walls[] = {{"BorderNorth", {0, 0, at}, {length, height, 4}},
                 {"BorderSouth", {0, 0, -at}, {length, height, 4}},
                 {"BorderEast", {at, 0, 0}, {4, height, length}},
                 {"BorderWest", {-at, 0, 0}, {4, height, length}}};
    for (const auto& w : walls) {
        GameObject* wall = scene().CreateObject(w.name, borders);
        wall->layer = kWallLayer;
        wall->transform().SetLocalPosition(w.position);
        wall->AddComponent<BoxCollider>(w.size);
    }
    return parts;
}

}  // namespace rb
