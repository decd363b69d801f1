#pragma once
// The gameplay controller's objects: the HUD (coins, boost, fuel gauge, the fuel and
// repair video buttons), the pause panel, the win and fail panels of the three
// mission kinds with their buttons, the mission heads-up groups (gate counter and
// clock), the level parent and the black cover.

namespace rb {

class GameManager;
class GameObject;
class RewardedVideoRequest;
class Scene;
struct GameplayWorld;

GameManager* BuildGameplayHud(Scene& scene, GameObject& canvas, const GameplayWorld& world,
                              RewardedVideoRequest* videos);

}  // namespace rb
