#pragma once
// The pickups of the gameplay scene: in every environment, mystery boxes and boost,
// fuel and repair pickups on open ground away from the spawn points and the mission
// starts; the jeep's box collectors with their looks and sums; the two win-panel
// helpers that offer the doubled reward each time a panel opens.
//
// Names: Env[m]/Pickups/MistoryBox[k], Nos[k], Fule[k], Repair[k] (k counts each kind
// within its environment). Every box is collected by both MistoryBox and
// MistoryBoxCash on the jeep, so it gives a surprise and a sum of coins.

#include <vector>

#include "platform/core/engine.h"

namespace rb {

class GameManager;
class Scene;
struct GameplayWorld;

// Adds MistoryBox, MistoryBoxCash and FuelSystem with their values to every car the
// scene can spawn.
void AddPickupCollectors(std::vector<Template>& cars);

// Places the pickups of every environment and puts the reward helpers on the win
// panels of `gm`.
void BuildPickups(Scene& scene, const GameplayWorld& world, GameManager& gm);

}  // namespace rb
