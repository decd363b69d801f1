#pragma once
// The game's three scenes, in build order: the splash scene (0), "Mainmenu" (1) and
// "Gameplay" (2).

namespace rb {

class Engine;

inline constexpr const char* kSplashSceneName = "Splash";

void RegisterScenes(Engine& engine);

}  // namespace rb
