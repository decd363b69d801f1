#pragma once
// The builders of the four environments and of the stunt surroundings. Each fills the
// root it is given (placed by the world) and returns its parts.

#include "content/gameplay/environment_site.h"

namespace rb {

class GameObject;

EnvironmentParts BuildForest(GameObject& root);
EnvironmentParts BuildSandDunes(GameObject& root);
EnvironmentParts BuildSnowFields(GameObject& root);
EnvironmentParts BuildStuntArena(GameObject& root);
// Grandstands, floodlight masts and the arena wall, around the stunt arena's centre.
void BuildStuntSurroundings(GameObject& root);

// The height the ground gains past the drivable area, so each map ends in a rim.
float BorderRise(Vec2 p);

// The forest's winch bank and the ground shaped round it (local x, z): the one place
// on the open maps made steeper than a jeep climbs, for the winch.
bool OnWinchBank(Vec2 p);

// Seeds of the terrains (fixed: the maps are part of the game).
inline constexpr std::uint32_t kForestSeed = 0xF0E57u;
inline constexpr std::uint32_t kSandSeed = 0x5A2Du;
inline constexpr std::uint32_t kSnowSeed = 0x5205u;
inline constexpr std::uint32_t kStuntSeed = 0x57u;

}  // namespace rb
