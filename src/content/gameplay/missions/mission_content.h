#pragma once
// The missions of the gameplay scene: the shared info panel and countdown label, a
// checkpoint and a time-trial starter under each environment's mission-picker group
// (and a stunt starter in the stunt environment), ten gate courses of each kind per
// environment as templates, ten stunt levels, and the level tables.

namespace rb {

class GameManager;
class GameObject;
class Scene;
struct GameplayWorld;

void BuildMissions(Scene& scene, GameObject& canvas, GameManager& gm, const GameplayWorld& world);

}  // namespace rb
