#pragma once
// The HUD's rig button: steps the main camera through the gameplay camera, the chase
// camera with its drag orbit, and the touch orbit camera, aiming the simpler rigs at
// the jeep driven now.

#include "controls/camera/camera_controller.h"
#include "controls/follow/camera_follow.h"
#include "controls/follow/orbit_movement1.h"
#include "platform/core/behaviour.h"

namespace rb {

class CameraRigSwitch final : public Behaviour {
    RB_CLASS_DECL(CameraRigSwitch)
  public:
    Ref<CameraController> gameplayCamera;
    Ref<CameraFollow> chaseCamera;
    Ref<OrbitMovement1> orbitCamera;

    void Next();
    int rig() const { return rig_; }

  private:
    int rig_ = 0;  // 0 gameplay, 1 chase, 2 touch orbit
};

}  // namespace rb
