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

// The canvas of the full panels (pause, win and fail, settings, offers, the black
// cover): drawn over the HUD's controls. Made on first use.
inline constexpr int kPanelCanvasOrder = 10;
GameObject& GameplayPanelCanvas(Scene& scene);

GameManager* BuildGameplayHud(Scene& scene, GameObject& canvas, const GameplayWorld& world,
                              RewardedVideoRequest* videos);

}  // namespace rb
