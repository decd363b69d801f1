#pragma once
// The HUD's drone buttons: launch puts the drone up beside the jeep and looks through
// its camera mount; pressed again it lands the drone and gives the gameplay camera its
// view back. Follow sends the drone after the jeep, facing it, or lets it hover.

#include "controls/camera/camera_controller.h"
#include "controls/drone/drone_controller.h"
#include "platform/core/behaviour.h"

namespace rb {

class DroneLauncher final : public Behaviour {
    RB_CLASS_DECL(DroneLauncher)
  public:
    Ref<DroneController> drone;
    float launchHeight = 4;
    float launchBehind = 6;

    void Launch();
    void Follow();
    bool flying() const;

  protected:
    void LatePerFrame() override;

  private:
    CameraController::CameraMode viewBeforeLaunch = CameraController::CameraMode::Free;
};

}  // namespace rb
