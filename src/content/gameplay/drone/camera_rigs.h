#pragma once
// The simpler camera rigs on the gameplay scene's main camera, beside the gameplay
// camera; the stored rig choice picks one when the scene starts and the HUD's rig
// button steps through them. Their drag and touch input come from the camera's touch
// area.

namespace rb {

class Scene;
class GameObject;

void BuildCameraRigs(Scene& scene, GameObject& canvas);

}  // namespace rb
