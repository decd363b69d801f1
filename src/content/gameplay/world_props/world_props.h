#pragma once
// Props beside each environment's first spawn point: a windmill and a turning sign,
// an effect showcase in the forest and a mud patch there that the HUD's mud tool shapes.

namespace rb {

class GameObject;
class Scene;
struct GameplayWorld;

void BuildWorldProps(Scene& scene, GameObject& canvas, const GameplayWorld& world);

}  // namespace rb
