#pragma once
// The analog throttle slider: writes its value into its widget's throttleAmount.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace rb {

class ControlButtons;
namespace ui {
class Slider;
}

class AnalogThrottle final : public Behaviour {
    RB_CLASS_DECL(AnalogThrottle)
  public:
    Ref<ui::Slider> scrollBar;
    Ref<ControlButtons> controlButtons;

    // UI: the slider's value changed.
    void UpdateThrottle();
    // UI: the slider was let go.
    void ZeroThrottle();
    void TurnOffMeter() {}

    bool showingTutorial() const { return showTutorial; }

  private:
    bool showTutorial = true;
};

}  // namespace rb
