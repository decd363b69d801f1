/*
 * Assembles the gameplay world and answers questions about it afterwards. BuildGameplayWorld makes
 * one root per environment, runs that environment's builder under it and gathers the results into
 * GameplayWorld, whose lists share the environment number as index. The surroundings, reflections,
 * sun and HUD follow once the roots exist. Built and GroundHeight then read the stored terrains,
 * while ApplyEnvironmentLook copies a stored look into the scene's render settings and turns the
 * stored sun, so all three need a world that has been built first.
 */
#include "content/gameplay/gameplay_world.h"

#include "content/gameplay/drive_hud.h"
#include "content/gameplay/environment_looks.h"
#include "content/gameplay/environments.h"
#include "content/gameplay/terrain_grid.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace rb {

namespace {

GroundDetectionPresetPtr MakeWorldGroundPreset() {
    // The package's four maps plus the two grounds only these maps have.
    GroundDetectionPresetPtr preset = MakeDefaultGroundPreset();
    // Static, so every preset made here shares one ice surface; changing its values at run time
    // would reach them all.
    static const SurfacePresetPtr ice =
        std::make_shared<SurfacePreset>(SurfacePreset{"Ice", 0.3f, 0.01f, {0.85f, 0.92f, 1.0f, 1}});
    preset->surfaceMaps.push_back({"Sand", surfaces::Sand(), {kLayerSand}, {"Sand"}});
    preset->surfaceMaps.push_back({"Ice", ice, {kLayerIce}, {"Ice"}});
    // Packed tracks: nearly the grip of dry grass with little rolling drag.
    static const SurfacePresetPtr dirt = std::make_shared<SurfacePreset>(
        SurfacePreset{"Dirt", 0.8f, 0.03f, {0.55f, 0.44f, 0.30f, 1}});
    preset->surfaceMaps.push_back({"Dirt", dirt, {kLayerDirt}, {"Dirt"}});
    return preset;
}

}  // namespace

Vec3 EnvironmentCentre(int env) {
    return Vec3(env * kEnvSpacing, 0, 0);
}

GameplayWorld BuildGameplayWorld(Scene& scene, std::optional<int> only) {
    GameplayWorld world;
    world.looks = MakeEnvironmentLooks();
    world.groundPreset = MakeWorldGroundPreset();

    using Builder = EnvironmentParts (*)(GameObject&);
    // Indexed by environment number, so the order here must match that of spawnArrays below and of
    // the looks.
    const Builder builders[kEnvironmentCount] = {BuildForest, BuildSandDunes, BuildSnowFields,
                                                 BuildStuntArena};
    std::vector<Ref<GameObject>>* spawnArrays[kEnvironmentCount] = {
        &world.Env_One_Pos_For_Car, &world.Env_Two_Pos_For_Car, &world.Env_Three_Pos_For_Car,
        &world.Env_Four_Pos_For_Car};
    auto wanted = [&only](int e) { return !only || *only == e; };
    for (int e = 0; e < kEnvironmentCount; ++e) {
        GameObject* root = scene.CreateObject(Cat("Env[", e, "]"));
        root->transform().SetPosition(EnvironmentCentre(e));
        world.Env.emplace_back(root);
        // Empty entries go in before the wanted check, so a skipped environment still takes its
        // place and later indexes do not shift.
        world.courseLoops.emplace_back();
        world.tracks.emplace_back();
        if (!wanted(e)) {
            // Only the handles: the player drives one map a scene.
            GameObject* pickers = scene.CreateObject(Cat("Mission_Pickers[", e, "]"), root);
            pickers->SetActive(false);
            world.Mission_Pickers.emplace_back(pickers);
            world.terrains.emplace_back();
            continue;
        }
        EnvironmentParts parts = builders[e](*root);
        world.Mission_Pickers.emplace_back(parts.missionPickers);
        world.terrains.emplace_back(parts.terrain);
        const Vec3 centre = EnvironmentCentre(e);
        std::vector<Vec2>& loop = world.courseLoops.back();
        // Builders work in the environment's local frame. For environment 2, whose centre is at x
        // = 2000, a local x of -150 becomes 1850.
        for (Vec2 p : parts.courseLoop) loop.push_back(p + Vec2(centre.x, centre.z));
        TrackNetwork& tracks = world.tracks.back();
        // Each path is taken by value, so its points can be shifted to world space and then moved
        // into the network without touching the builder's copy.
        for (TrackPath path : parts.tracks.paths()) {
            for (Vec2& p : path.points) p += Vec2(centre.x, centre.z);
            tracks.Add(std::move(path));
        }
        for (GameObject* p : parts.spawnPoints) spawnArrays[e]->emplace_back(p);
    }
    // Created even when the stunt arena is not built, so that Env[4] still names an object. It is
    // pushed after the loop to land at that index.
    GameObject* surroundings = scene.CreateObject(Cat("Env[", kEnvironmentCount, "]"));
    surroundings->transform().SetPosition(EnvironmentCentre(3));
    if (wanted(3)) BuildStuntSurroundings(*surroundings);
    world.Env.emplace_back(surroundings);

    // Runs to kEnvironmentCount inclusive: the extra look, and its reflection, belong to stunt
    // missions.
    for (int i = 0; i <= kEnvironmentCount; ++i)
        world.cubemap.push_back(MakeReflection(world.looks[static_cast<std::size_t>(i)], i));

    GameObject* sun = scene.CreateObject("Sun");
    world.sun = sun->AddComponent<Light>();

    BuildDriveHud(scene, world);
    return world;
}

// The range check alone is not enough, because a skipped environment has an entry that is empty.
bool Built(const GameplayWorld& world, int env) {
    return env >= 0 && static_cast<std::size_t>(env) < world.terrains.size() &&
           world.terrains[static_cast<std::size_t>(env)];
}

float GroundHeight(const GameplayWorld& world, int env, float x, float z) {
    const GameObject* terrain = env >= 0 && static_cast<std::size_t>(env) < world.terrains.size()
                                    ? world.terrains[static_cast<std::size_t>(env)].get()
                                    : nullptr;
    if (!terrain) {
        Log::Error(Cat("no terrain for environment ", env));
        return 0;
    }
    constexpr std::size_t kCount = static_cast<std::size_t>(TerrainGrid::kSamples) *
                                   static_cast<std::size_t>(TerrainGrid::kSamples);
    const auto* collider = terrain->GetComponent<TerrainCollider>();
    // A height count other than the full grid would make the indexing below read wrong samples or
    // run past the end.
    if (!collider || collider->heights().size() != kCount) return 0;
    const Vec3 origin = terrain->transform().position();
    // The upper limit stays just under the last sample, so ix is at most kSamples - 2 and ix + 1
    // is still in range. Only the terrain's position is undone here, so it must not be rotated or
    // scaled.
    const float gx = Clamp((x - origin.x + TerrainGrid::kHalf) / TerrainGrid::kCell, 0,
                           TerrainGrid::kSamples - 1.001f);
    const float gz = Clamp((z - origin.z + TerrainGrid::kHalf) / TerrainGrid::kCell, 0,
                           TerrainGrid::kSamples - 1.001f);
    const int ix = static_cast<int>(gx), iz = static_cast<int>(gz);
    const auto& h = collider->heights();
    // Samples are stored row by row along x, with z choosing the row.
    auto at = [&](int i, int k) {
        return h[static_cast<std::size_t>(k) * TerrainGrid::kSamples + static_cast<std::size_t>(i)];
    };
    const float tx = gx - static_cast<float>(ix), tz = gz - static_cast<float>(iz);
    const float near = at(ix, iz) + (at(ix + 1, iz) - at(ix, iz)) * tx;
    const float far = at(ix, iz + 1) + (at(ix + 1, iz + 1) - at(ix, iz + 1)) * tx;
    return origin.y + near + (far - near) * tz;
}

bool ApplyEnvironmentLook(Scene& scene, const GameplayWorld& world, int env) {
    // kEnvironmentCount itself is allowed, as it selects the stunt mission look.
    if (env < 0 || env > kEnvironmentCount) {
        Log::Error(Cat("environment look ", env, " does not exist"));
        return false;
    }
    const EnvironmentLook& look = world.looks[static_cast<std::size_t>(env)];
    RenderSettings& rs = RenderSettings::Of(scene);
    rs.skybox = look.sky;
    rs.fog = look.fog;
    rs.fogMode = FogMode::ExponentialSquared;
    rs.fogColor = look.fogColor;
    rs.fogDensity = look.fogDensity;
    rs.ambientLight = look.ambient;
    rs.hemisphereAmbient = true;
    rs.ambientGroundLight = look.ambientGround;
    rs.toneMapping = true;
    rs.exposure = look.exposure;
    // Haze takes the sky's horizon colour so distant ground fades into the sky; every look
    // therefore needs a sky material.
    rs.hazeColor = look.sky->GetColor("_HorizonColor");
    rs.hazeDensity = look.hazeDensity;
    // With no cube map for this index, the previous reflection stays in place.
    if (static_cast<std::size_t>(env) < world.cubemap.size())
        rs.customReflection = world.cubemap[static_cast<std::size_t>(env)];
    // Without a sun the rest of the look still applies and the call still returns true.
    if (Light* sun = world.sun.get()) {
        sun->color = look.sunColor;
        sun->intensity = look.sunIntensity;
        sun->gameObject().transform().SetRotation(LookRotation(look.sunDirection));
        rs.sun = sun;
    }
    return true;
}

}  // namespace rb
