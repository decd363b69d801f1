#pragma once
// Camera_Position: glides the garage camera to the chosen viewpoint, a fixed fraction
// of the way each physics step, and turns it to keep the car in view. Viewpoints are
// numbered from 1; the eleventh is home.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace rb {

class Camera_Position : public Behaviour {
    RB_CLASS_DECL(Camera_Position)
  public:
    static constexpr int kHome = 11;

    std::vector<Ref<GameObject>> CamTarget;
    float sSpeed = 10;
    float rSpeed = 5;
    Vec3 dist{0, 0, 0};
    Ref<GameObject> LookTarget;

    void Back_Position();
    void SetCameraTarget(int num);
    void Enable_OrbitMovement();
    void Disable_OrbitMovement();
    // One glide step of `dt` seconds.
    void Glide(float dt);

    GameObject* currentViewpoint() const { return cameraTarget.get(); }

  protected:
    void OnFirstFrame() override;
    void PerPhysicsStep() override;

  private:
    bool Check1 = false;
    Ref<GameObject> cameraTarget;
    Quat targetRotation = Identity();
    int Currenttarget = 0;
};

}  // namespace rb
