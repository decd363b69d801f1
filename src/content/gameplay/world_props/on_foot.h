#pragma once
// Getting out of the jeep and walking about: the HUD's walk button (or E) sets the
// driver down beside the parked jeep as the walking figure, with a close chase camera
// on it; pressed again near the jeep, the driver gets back in and the camera rig the
// player chose takes over again. While on foot the jeep stands on its handbrake, so
// the walking keys move only the figure. Not while the drone is up: one thing at a
// time answers the stick.

#include "content/gameplay/drone/camera_rig_switch.h"
#include "content/gameplay/drone/drone_launcher.h"
#include "controls/follow/camera_follow.h"
#include "controls/world/testscript_third_person_character_controller.h"
#include "platform/core/behaviour.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb {

class OnFoot final : public Behaviour {
    RB_CLASS_DECL(OnFoot)
  public:
    Ref<TESTSCRIPT_ThirdPersonCharacterController> walker;
    Ref<CameraFollow> walkCamera;
    // What the close camera trails and looks at: the figure's chest, not its feet.
    Ref<GameObject> cameraTarget;
    Ref<CameraRigSwitch> rigs;
    Ref<DroneLauncher> drone;
    float exitSide = 2.5f;     // metres to the jeep's left where the driver steps out
    float boardDistance = 4;   // how near the jeep the driver must be to get in
    float exitSpeedLimit = 2;  // m/s: no stepping out of a moving jeep

    // Out if in, in if out and near enough.
    void Toggle();
    bool walking() const { return walking_; }

  protected:
    void PerFrame() override;
    void OnDestroy() override { FreeJeep(); }

  private:
    void GetOut(VehicleController& jeep);
    void GetIn();
    void FreeJeep();

    bool walking_ = false;
    Ref<VehicleController> parkedJeep;
};

}  // namespace rb
