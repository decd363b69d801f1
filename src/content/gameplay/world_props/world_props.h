#pragma once
// Props beside each environment's first spawn point: a windmill, a turning sign and a
// trailer to hitch; an effect showcase in the forest and a mud patch there that the
// HUD's mud tool shapes; the recover and trailer buttons, and the driver on foot.

namespace rb {

class GameObject;
class Scene;
struct GameplayWorld;

void BuildWorldProps(Scene& scene, GameObject& canvas, const GameplayWorld& world);

}  // namespace rb
