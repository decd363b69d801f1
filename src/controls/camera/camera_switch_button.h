#pragma once
// A HUD button that steps the gameplay camera through its modes and shows the label
// the camera returns. The "Camera" input button (a key, a pad button) presses it too.
// The label follows the camera when something else changes its mode (the camera
// coming back on after another rig, the winch view handing back), and names the other
// rig while one holds the view.

#include <string_view>

#include "controls/camera/camera_controller.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace rb {

namespace ui {
class Text;
}

class CameraSwitchButton final : public Behaviour {
    RB_CLASS_DECL(CameraSwitchButton)
  public:
    Ref<ui::Text> label;
    // Leave the cinematic view out of the cycle.
    bool carrier = false;

    // UI: the button's click; the "Camera" input button does the same.
    void Switch();

    // The label the switch operations give a mode they step to; empty for the modes
    // they never step to (side, photo, winch, ragdoll, drone).
    static std::string_view ModeLabel(CameraController::CameraMode mode);
    // What the button reads for `camera` now: the rig that holds the view when another
    // does, else the label of its mode (empty for the modes above).
    static std::string_view LabelFor(const CameraController& camera);

  protected:
    void PerFrame() override;
};

}  // namespace rb
