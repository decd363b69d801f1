#pragma once
// The HUD's drone buttons: launch puts the drone up beside the jeep and looks through
// its camera mount; pressed again it lands the drone and gives the gameplay camera its
// view back. Follow sends the drone after the jeep, facing it, or lets it hover. The
// view button swaps the mount's view for one from behind the drone, where its rotors,
// lean and wobble show.
// While the player flies the drone the jeep stands with its handbrake on, so the stick
// and the height keys (space is also the handbrake, shift the boost) move the drone
// only; while the drone follows, the stick drives the jeep and the drone chases it.

#include "content/gameplay/drone/camera_rig_switch.h"
#include "controls/camera/camera_controller.h"
#include "controls/drone/drone_controller.h"
#include "platform/core/behaviour.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb {

class DroneLauncher final : public Behaviour {
    RB_CLASS_DECL(DroneLauncher)
  public:
    Ref<DroneController> drone;
    float launchHeight = 4;
    float launchBehind = 6;
    // The rigs give the main camera up while the drone's mount has it.
    Ref<CameraRigSwitch> rigs;
    // The driver out walking: no launch then, the walking keys are the figure's.
    Ref<GameObject> walkingFigure;

    // Where the view sits behind the drone in the outside view, in its own frame.
    Vec3 outsideOffset{0, 0.9f, -3.2f};

    void Launch();
    void Follow();
    // While flying: through the mount, or from just behind the drone to watch it fly.
    void SwitchView();
    bool flying() const;

  protected:
    void LatePerFrame() override;
    void OnDestroy() override { FreeJeep(); }

  private:
    void ParkJeep();
    void FreeJeep();

    Ref<VehicleController> parkedJeep;
    CameraController::CameraMode viewBeforeLaunch = CameraController::CameraMode::Free;
};

}  // namespace rb
