#pragma once
// The gameplay scene's driving controls, winch and camera: the vehicle package's
// on-screen buttons and wheel for both control schemes, the widgets that carry
// ControlButtons, the winch toggle and the camera's touch area, the camera switch
// button, the gameplay camera, and the winch on every car.

#include "platform/core/engine.h"

namespace rb {

class Car_Spown;
class CameraController;
class GameManager;
class GameObject;
class Scene;

// Layer of the player's jeep: the winch line does not drape over it and no anchor
// lands on it.
inline constexpr int kJeepLayer = 8;

// The car with a winch at its front bumper (object "Winch": hook, drum models and
// the anchor marker) and on kJeepLayer.
Template WithWinch(Template car);

// Builds the controls into `canvas` (and a touch-area canvas under it), reusing the
// spawner's steering objects and mobile input provider, and puts a winch on each of
// the spawner's cars. The welcome panel's button prepares the winch through the
// gameplay controller (its Welcome_Panel, unless it has one). Returns the camera.
CameraController* BuildGameplayControls(Scene& scene, GameObject& canvas, Car_Spown& spawner,
                                        GameManager* gm);

}  // namespace rb
