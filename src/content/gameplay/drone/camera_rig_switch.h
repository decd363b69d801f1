#pragma once
// The HUD's rig button: steps the main camera through the gameplay camera, the chase
// camera with its drag orbit, and the touch orbit camera, aiming the simpler rigs at
// the jeep driven now. The choice is a stored setting ("CameraRig": 0 gameplay, 1
// chase, 2 touch orbit), read when the gameplay scene starts and written by the button.
// Suspend hands the main camera to another rig (the walker's) until Resume.

#include "controls/camera/camera_controller.h"
#include "controls/follow/camera_follow.h"
#include "controls/follow/orbit_movement1.h"
#include "platform/core/behaviour.h"

namespace rb {

class CameraRigSwitch final : public Behaviour {
    RB_CLASS_DECL(CameraRigSwitch)
  public:
    static constexpr const char* kPrefKey = "CameraRig";
    static constexpr int kRigCount = 3;

    Ref<CameraController> gameplayCamera;
    Ref<CameraFollow> chaseCamera;
    Ref<OrbitMovement1> orbitCamera;

    void Next();
    int rig() const { return rig_; }
    void Suspend();
    void Resume();
    bool suspended() const { return suspended_; }

  protected:
    void OnFirstFrame() override;
    void PerFrame() override;

  private:
    void Apply();

    int rig_ = 0;  // 0 gameplay, 1 chase, 2 touch orbit
    bool suspended_ = false;
    Ref<GameObject> aimedAt;
};

}  // namespace rb
