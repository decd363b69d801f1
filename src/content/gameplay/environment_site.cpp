#include "content/gameplay/environment_site.h"

#include <algorithm>
#include <cmath>

#include "content/gameplay/gameplay_world.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"

namespace rb {

namespace {

constexpr float kPadRadius = 10.0f;
constexpr float kPadFalloff = 14.0f;
constexpr float kTrackAhead = 70.0f;  // open ground kept ahead of every spawn
constexpr float kTrackHalfWidth = 8.0f;
// Invisible walls are never a winch anchor.
constexpr int kWallLayer = 17;

float SmoothStep(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

Vec2 Forward(float heading) {
    return {std::sin(heading * kDeg2Rad), std::cos(heading * kDeg2Rad)};
}

}  // namespace

std::vector<Vec2> ChamferedLoop(float xMin, float xMax, float zMin, float zMax, float chamfer) {
    const float c = chamfer;
    return {{xMin + c, zMin}, {xMax - c, zMin}, {xMax, zMin + c}, {xMax, zMax - c},
            {xMax - c, zMax}, {xMin + c, zMax}, {xMin, zMax - c}, {xMin, zMin + c}};
}

EnvironmentSite::EnvironmentSite(GameObject& root, std::uint32_t seed) : noise{seed}, root_(root) {}

Scene& EnvironmentSite::scene() const {
    return root_.scene();
}

bool EnvironmentSite::Clear(Vec2 p, float margin) const {
    const float edge = TerrainGrid::kHalf - 6.0f - margin;
    if (std::fabs(p.x) > edge || std::fabs(p.y) > edge) return false;
    for (const Spot& s : spawns) {
        const Vec2 d = p - s.position;
        if (glm::length(d) < kPadRadius + 6.0f + margin) return false;
        const Vec2 f = Forward(s.heading);
        const float along = glm::dot(d, f);
        const float across = std::fabs(d.x * f.y - d.y * f.x);
        if (along > 0 && along < kTrackAhead + margin && across < kTrackHalfWidth + margin)
            return false;
    }
    for (const Spot& a : anchors)
        if (glm::length(p - a.position) < kPadRadius + 6.0f + margin) return false;
    return LoopDistance(p) >= kLaneHalfWidth + margin;
}

void EnvironmentSite::GradeTrack(const Spot& s) {
    // The ground ahead of a spawn becomes an even grade from the pad to where the
    // track meets the land again, so a car leaves the pad without a wall or a drop.
    const Vec2 f = Forward(s.heading);
    const float length = kTrackAhead + 20.0f;
    const float fade = 20.0f;  // beside the track and at its end, back to the land
    const float level = grid.HeightAt(s.position.x, s.position.y);
    const Vec2 end = s.position + f * length;
    const float endLevel = grid.HeightAt(end.x, end.y);
    for (int z = 0; z < TerrainGrid::kSamples; ++z)
        for (int x = 0; x < TerrainGrid::kSamples; ++x) {
            const Vec2 d = TerrainGrid::SamplePosition(x, z) - s.position;
            const float along = glm::dot(d, f);
            const float across = std::fabs(d.x * f.y - d.y * f.x);
            if (along < 0 || along > length || across > kTrackHalfWidth + fade) continue;
            float weight = 1 - SmoothStep((across - kTrackHalfWidth) / fade);
            weight *= 1 - SmoothStep((along - (length - fade)) / fade);
            const float t = SmoothStep(std::max(0.0f, along - kPadRadius) / (length - kPadRadius));
            const float target = level + (endLevel - level) * t;
            grid.Height(x, z) += (target - grid.Height(x, z)) * weight;
        }
}

float EnvironmentSite::LoopDistance(Vec2 p) const {
    float best = 1e9f;
    for (std::size_t i = 0; i < courseLoop.size(); ++i) {
        const Vec2 a = courseLoop[i], b = courseLoop[(i + 1) % courseLoop.size()];
        const Vec2 ab = b - a;
        const float t = Clamp01(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f));
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}

void EnvironmentSite::EaseCourseLoop() {
    if (courseLoop.empty()) return;
    // A wide box blur of the land, blended in on the lane and faded out beside it.
    constexpr int kReach = 4;  // samples each way: 16 m
    constexpr float kFade = 16.0f;
    const TerrainGrid before = grid;
    for (int z = 0; z < TerrainGrid::kSamples; ++z)
        for (int x = 0; x < TerrainGrid::kSamples; ++x) {
            const float d = LoopDistance(TerrainGrid::SamplePosition(x, z));
            if (d > kLaneHalfWidth + kFade) continue;
            float sum = 0;
            int n = 0;
            for (int j = std::max(z - kReach, 0);
                 j <= std::min(z + kReach, TerrainGrid::kSamples - 1); ++j)
                for (int i = std::max(x - kReach, 0);
                     i <= std::min(x + kReach, TerrainGrid::kSamples - 1); ++i) {
                    sum += before.Height(i, j);
                    ++n;
                }
            const float weight = 1 - SmoothStep((d - kLaneHalfWidth) / kFade);
            grid.Height(x, z) += (sum / static_cast<float>(n) - grid.Height(x, z)) * weight;
        }
}

void EnvironmentSite::FlattenPads() {
    for (const Spot& s : spawns) GradeTrack(s);
    for (const Spot& s : spawns) grid.FlattenPad(s.position, kPadRadius, kPadFalloff);
    for (const Spot& a : anchors) grid.FlattenPad(a.position, kPadRadius, kPadFalloff);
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
    parts.terrain = MakeTerrainObject(root_, std::move(terrainName), grid, layerColors, noise.seed);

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
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const std::string name = i < 3 ? kAnchorNames[i] : Cat("MissionStart", i);
        GameObject* a = scene().CreateObject(name, parts.missionPickers);
        a->transform().SetLocalPosition(OnGround(anchors[i].position));
        a->transform().SetLocalEulerAngles(Vec3(0, anchors[i].heading, 0));
    }
    parts.missionPickers->SetActive(false);

    // Walls just outside the drivable area, tall enough to cover the terrain's relief.
    GameObject* borders = scene().CreateObject("Borders", &root_);
    const float at = TerrainGrid::kDrivable + 4.0f;
    const float length = 2 * at + 8.0f;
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
