#pragma once
// The simpler camera rigs on the gameplay scene's main camera, off until the HUD's rig
// button picks one; their drag and touch input come from the camera's touch area.

namespace rb {

class Scene;
class GameObject;

void BuildCameraRigs(Scene& scene, GameObject& canvas);

}  // namespace rb
