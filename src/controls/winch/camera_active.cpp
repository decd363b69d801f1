/*
 * Handles press and release on the camera's touch area. A press applies the winch toggle's present
 * state again, so pressing with the toggle off also stows a winch that is already anchored. A
 * release touches only the swiping flag and leaves the winch as it is.
 */
#include "controls/winch/camera_active.h"

#include "controls/camera/camera_controller.h"
#include "controls/winch/winch.h"
#include "controls/winch/winch_btn_kelo.h"
#include "gameplay/spawn/jeep_set_up.h"
#include "platform/core/bindings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace rb {

RB_CLASS_DEF(CameraActive)
RB_BINDABLE(CameraActive, OnClickEnter);
RB_BINDABLE(CameraActive, OnClickExit);

namespace {
// A missing jeep or camera object, or one hidden through a parent, counts as not shown.
bool TouchCameraShown() {
    const JeepSetUp* jeep = JeepSetUp::Instance.get();
    const GameObject* touchCam = jeep ? jeep->Touch_Cam.get() : nullptr;
    return touchCam && touchCam->activeInHierarchy();
}
void SetSwiping(bool value) {
    if (CameraController* camera = CameraController::instance.get()) camera->Swiping = value;
}
}  // namespace

void CameraActive::OnClickEnter() {
    if (TouchCameraShown()) SetSwiping(true);
    Winch* winch = Winch::Instance();
    // A scene without the toggle counts as off.
    const WinchBtnKelo* toggle = WinchBtnKelo::Instance.get();
    if (toggle && toggle->WinchTick) {
        if (winch) winch->StartWinch();
        Log::Info("Winch StartWinch");
    } else {
        if (winch) winch->EndWinch();
        Log::Info("Winch EndWinch");
    }
}

void CameraActive::OnClickExit() {
    if (TouchCameraShown()) SetSwiping(false);
}

}  // namespace rb
