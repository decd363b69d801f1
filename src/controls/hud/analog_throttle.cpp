/*
 * Copies the slider's value to the widget on a change and takes both back to 0 on release. A
 * missing slider or widget is tolerated.
 */
#include "controls/hud/analog_throttle.h"

#include "controls/hud/control_buttons.h"
#include "platform/core/bindings.h"
#include "platform/ui/slider.h"

namespace rb {

RB_CLASS_DEF(AnalogThrottle)
RB_BINDABLE(AnalogThrottle, UpdateThrottle);
RB_BINDABLE(AnalogThrottle, ZeroThrottle);
RB_BINDABLE(AnalogThrottle, TurnOffMeter);

void AnalogThrottle::UpdateThrottle() {
    const ui::Slider* slider = scrollBar.get();
    ControlButtons* widget = controlButtons.get();
    if (slider && widget) widget->throttleAmount = slider->value();
    showTutorial = false;
}

void AnalogThrottle::ZeroThrottle() {
    if (ui::Slider* slider = scrollBar.get()) slider->SetValue(0);
    // Written here directly, so the throttle drops to 0 even with no slider set.
    if (ControlButtons* widget = controlButtons.get()) widget->throttleAmount = 0;
}

}  // namespace rb
