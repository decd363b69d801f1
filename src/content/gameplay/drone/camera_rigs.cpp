#include "content/gameplay/drone/camera_rigs.h"

#include "content/gameplay/drone/camera_rig_switch.h"
#include "content/gameplay/drone/drone_launcher.h"
#include "content/gameplay/hud/tool_bar.h"
#include "content/ui/ui_builder.h"
#include "controls/follow/fixed_touch_field1.h"
#include "controls/follow/roam_mobile_ui_drag.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"

namespace rb {

void BuildCameraRigs(Scene& scene, GameObject& canvas) {
    GameObject* main = scene.Find("CameraController");
    CameraController* gameplay = main ? main->GetComponent<CameraController>() : nullptr;
    if (!gameplay) return;  // no main camera to carry the rigs
    GameObject& cam = gameplay->gameObject();
    auto* chase = cam.AddComponent<CameraFollow>();
    chase->orbitReset = true;
    chase->useOnlyWhenHold = true;  // only drags orbit on a phone
    chase->SetEnabled(false);
    auto* orbit = cam.AddComponent<OrbitMovement1>();
    orbit->ypos = 1.5f;
    orbit->distance = 7;
    orbit->SetEnabled(false);

    // The touch area behind the HUD already takes the camera's swipes.
    if (GameObject* area = scene.Find("CameraActive")) {
        area->AddComponent<FixedTouchField1>();
        auto* drag = area->AddComponent<Roam_MobileUIDrag>();
        drag->mobileControllerEnabled = &canvas;
        drag->activePlayerCamera = chase;
    }

    auto* rigs = scene.CreateObject("CameraRigSwitch")->AddComponent<CameraRigSwitch>();
    rigs->gameplayCamera = gameplay;
    rigs->chaseCamera = chase;
    rigs->orbitCamera = orbit;
    // The drone's mount takes the main camera from whichever rig is on.
    if (GameObject* drone = scene.Find("DroneLauncher"))
        if (auto* launcher = drone->GetComponent<DroneLauncher>()) launcher->rigs = rigs;
    ui::Button* button = MakeToolButton(canvas, ToolSlot::CameraRig, "CameraRigBtn", "RIG");
    Bind(*button, *rigs, "Next");
}

}  // namespace rb
