#pragma once
// The garage's showroom: a lit room around the car on show, the camera with its
// viewpoints, the orbit around the car and the drag region that turns it.

namespace rb {

class Camera_Position;
class GameObject;
class MeshRenderer;
class Scene;

struct Showroom {
    GameObject* camera = nullptr;
    Camera_Position* position = nullptr;
    MeshRenderer* turntable = nullptr;  // the player may tint it
};

Showroom BuildShowroom(Scene& scene, GameObject& garagePanel);

}  // namespace rb
