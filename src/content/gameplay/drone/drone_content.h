#pragma once
// The camera drone of the gameplay scene: a small quad-rotor, hidden until the HUD's
// drone button launches it, with its follow button beside it.

namespace rb {

class GameObject;
class Scene;
class DroneLauncher;

DroneLauncher* BuildCameraDrone(Scene& scene, GameObject& canvas);

}  // namespace rb
