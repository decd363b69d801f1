#pragma once
// The ground of the gameplay scene: the four environments (forest, sand, snow, stunt)
// side by side in one scene, their spawn points, mission-picker groups, reflection cube
// maps and looks, and the HUD objects the driving controls use. The spawner (Car_Spown)
// takes these handles; it hides the environments the player did not choose.
//
// Env[0..3] are the roots of environments 0 forest, 1 sand, 2 snow, 3 stunt; each holds
// its terrain, its props and its spawn points. Env[4] holds the stunt arena's
// surroundings (grandstands, floodlight masts, perimeter wall): the part of the stunt
// world that stunt missions hide while a course runs and show again when it is left.
// It sits at the stunt arena, so it only matters when environment 3 is chosen.
//
// Environments lie on a row along +X, kEnvSpacing apart, so none overlaps another.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/gameplay/track_network.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/vehicle/surface.h"

namespace rb {

class GameObject;
class Light;
class Scene;

inline constexpr int kEnvironmentCount = 4;    // forest, sand, snow, stunt
inline constexpr float kEnvSpacing = 1000.0f;  // metres between environment centres
// Spawn points stand this far above their pad: a car is created with its root (the
// chassis centre) at the spawn point and settles onto its wheels from there.
inline constexpr float kSpawnLift = 1.2f;

// Terrain texture indexes, as TerrainTextures reports them and the ground preset's
// maps claim them: 0 "Grass", 1 "MudSand", 2 "Rock", 3 "Snow", 4 "Sand", 5 "Ice" (the
// frozen flats of the snow map). 0 to 3 are those of the vehicle package's default
// preset.
enum TerrainLayer : int {
    kLayerGrass = 0,
    kLayerMud = 1,
    kLayerRock = 2,
    kLayerSnow = 3,
    kLayerSand = 4,
    kLayerIce = 5,
    kLayerDirt = 6,
};

// How an environment looks: sky, fog, sun and ambient, applied to the scene's render
// settings by ApplyEnvironmentLook.
struct EnvironmentLook {
    std::string name;  // "Forest", "Sand", "Snow", "Stunt", "StuntMission"
    MaterialPtr sky;   // a gradient sky material named "Skybox_<name>"
    // The open maps drive without fog (the stunt return turns it off); stunt missions
    // turn it on, in their look's colour.
    bool fog = false;
    Color fogColor;
    float fogDensity = 0.004f;
    Color ambient;          // from the sky, on faces turned up
    Color ambientGround;    // bounced off the ground, on faces turned down
    float exposure = 1;     // before the tone curve
    float hazeDensity = 0;  // the air's distance fade, in the sky's horizon colour
    Color sunColor;
    float sunIntensity = 1;
    Vec3 sunDirection;  // the direction the sunlight travels (points down)
};

struct GameplayWorld {
    // Environment roots 0 to 3 and the stunt surroundings (entry 4).
    std::vector<Ref<GameObject>> Env;
    // One group per environment (under its root), inactive at start; each holds three
    // empty anchors on flat, open ground where the mission start triggers go:
    // "CheckPointStart1", "TimeTrailStart1", "StuntStart1".
    std::vector<Ref<GameObject>> Mission_Pickers;
    // Spawn points of environments 0 to 3: kSpawnLift above a level pad, facing an
    // evenly graded open track.
    std::vector<Ref<GameObject>> Env_One_Pos_For_Car;
    std::vector<Ref<GameObject>> Env_Two_Pos_For_Car;
    std::vector<Ref<GameObject>> Env_Three_Pos_For_Car;
    std::vector<Ref<GameObject>> Env_Four_Pos_For_Car;
    // Reflection cube maps 0 to 3 for the environments, 4 for stunt missions.
    std::vector<std::shared_ptr<Cubemap>> cubemap;
    // Drive-mode indicators: 0 rear drive, 1 four-wheel drive, 2 locked.
    std::vector<Ref<GameObject>> IMG;
    Ref<GameObject> LeftBtn;
    Ref<GameObject> RightBtn;
    Ref<GameObject> Steering;
    // The scene's sun; ApplyEnvironmentLook turns and colours it.
    Ref<Light> sun;
    // The terrain of each environment (the object with its TerrainCollider and
    // TerrainTextures), "Forest Terrain", "Sand Terrain", "Snow Terrain", "Stunt Terrain".
    std::vector<Ref<GameObject>> terrains;
    // The ground preset every car of this scene should drive with: maps "Grass",
    // "MudSand", "Rock", "Snow", "Sand", "Ice", "Dirt" over the TerrainLayer indexes (and the
    // object tags of the same names: boulders and ramps carry "Rock").
    GroundDetectionPresetPtr groundPreset;
    // The closed loop of each environment's gate courses, world x and z: open ground
    // that props keep off, inside the drivable area.
    std::vector<std::vector<Vec2>> courseLoops;
    // The dirt tracks of each environment, world x and z: the course loop and the
    // spurs that join it to every spawn point and mission start.
    std::vector<TrackNetwork> tracks;
    // Looks of environments 0 to 3 and of stunt missions (4).
    std::array<EnvironmentLook, kEnvironmentCount + 1> looks;
};

// Builds the environments, the stunt surroundings, the sun and the HUD control objects
// into `scene` (the HUD objects under a canvas "DriveHud"). With `only` set, just that
// environment is built (and the stunt surroundings with the stunt arena): the others
// keep their root Env[e] and an empty, inactive Mission_Pickers[e], so every handle
// still names an object, but have no terrain, props, spawn points or tracks. A value
// outside 0 to 3 builds none. Without it all four are built (tools and tests that
// compare them). Every environment root is active; the spawner hides the ones not
// chosen. Of the HUD objects IMG[0], LeftBtn and RightBtn show, Steering is hidden
// (the buttons are the default scheme); the scene gives them their inputs.
GameplayWorld BuildGameplayWorld(Scene& scene, std::optional<int> only = std::nullopt);

// True when environment env was built into the world (it has its terrain).
bool Built(const GameplayWorld& world, int env);

// Sets the scene's sky, fog, sun, ambient and reflection to looks[env] and
// cubemap[env]; env outside 0 to 4 logs an error and changes nothing (false).
bool ApplyEnvironmentLook(Scene& scene, const GameplayWorld& world, int env);

// The centre of environment env (0 to 3) in world space, on the ground plane.
Vec3 EnvironmentCentre(int env);

// The terrain height of environment env under the world point (x, z), for placing
// things on the ground (courses, pickups). Outside the terrain: the nearest edge's.
// 0 for an env without a terrain (logged).
float GroundHeight(const GameplayWorld& world, int env, float x, float z);

}  // namespace rb
