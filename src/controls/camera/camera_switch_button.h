#pragma once
// A HUD button that steps the gameplay camera through its modes and shows the label
// the camera returns. The "Camera" input button (a key, a pad button) presses it too.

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

  protected:
    void PerFrame() override;
};

}  // namespace rb
