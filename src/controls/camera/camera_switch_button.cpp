#include "controls/camera/camera_switch_button.h"

#include <string>

#include "controls/camera/camera_controller.h"
#include "platform/core/bindings.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"

namespace rb {

RB_CLASS_DEF(CameraSwitchButton)
RB_BINDABLE(CameraSwitchButton, Switch);

void CameraSwitchButton::Switch() {
    CameraController* camera = CameraController::Instance.get();
    if (!camera) return;
    const std::string mode = carrier ? camera->SwitchCameraCarrier() : camera->SwitchCamera();
    if (ui::Text* text = label.get()) text->text = mode;
}

void CameraSwitchButton::PerFrame() {
    if (Input::GetButtonDown("Camera")) Switch();
}

}  // namespace rb
