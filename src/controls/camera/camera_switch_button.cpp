#include "controls/camera/camera_switch_button.h"

#include <string>

#include "platform/core/bindings.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"

namespace rb {

RB_CLASS_DEF(CameraSwitchButton)
RB_BINDABLE(CameraSwitchButton, Switch);

std::string_view CameraSwitchButton::ModeLabel(CameraController::CameraMode mode) {
    using Mode = CameraController::CameraMode;
    switch (mode) {
        case Mode::Free:
            return "Free camera";
        case Mode::Follow:
            return "Follow Camera";
        case Mode::FirstPerson:
            return "First Person";
        case Mode::Cinematic:
            return "Cinematic Camera";
        default:
            return {};
    }
}

std::string_view CameraSwitchButton::LabelFor(const CameraController& camera) {
    if (camera.viewHeldElsewhere()) return camera.otherRigLabel();
    return ModeLabel(camera.cameraMode);
}

void CameraSwitchButton::Switch() {
    CameraController* camera = CameraController::Instance.get();
    if (!camera) return;
    // Stepping the modes of a camera another rig has replaced would change nothing on
    // screen and leave the label naming a view that is not shown.
    if (camera->viewHeldElsewhere()) return;
    const std::string mode = carrier ? camera->SwitchCameraCarrier() : camera->SwitchCamera();
    if (ui::Text* text = label.get()) text->text = mode;
}

void CameraSwitchButton::PerFrame() {
    if (Input::GetButtonDown("Camera")) Switch();
    // Another view (the winch's, a rig's) may have changed the mode; a view the
    // button never steps to keeps the label of the one it came from.
    const CameraController* camera = CameraController::Instance.get();
    ui::Text* text = label.get();
    if (!camera || !text) return;
    const std::string_view shown = LabelFor(*camera);
    if (!shown.empty() && text->text != shown) text->text = std::string(shown);
}

}  // namespace rb
