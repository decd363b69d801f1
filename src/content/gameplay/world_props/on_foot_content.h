#pragma once
// The driver on foot: a walking figure made in code (hidden until the driver gets
// out), its close chase camera on the main camera, and the HUD's walk button.

namespace rb {

class GameObject;
class Scene;

void BuildOnFoot(Scene& scene, GameObject& canvas);

}  // namespace rb
