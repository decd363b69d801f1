/*
 * Arms or disarms the scene's winch on each press and tints the button to match. The base class
 * hears presses and releases alike; without a winch nothing more happens.
 */
#include "controls/winch/winch_button.h"

#include "controls/winch/winch.h"
#include "controls/winch/winch_tint.h"
#include "platform/core/bindings.h"
#include "platform/core/game_object.h"

namespace rb {

RB_CLASS_DEF(WinchButton)
RB_BINDABLE(WinchButton, Press_Kelo);
RB_BINDABLE(WinchButton, DRAG_Kelo);
RB_BINDABLE(WinchButton, DRAGEnd_Kelo);

void WinchButton::Pressed(bool down) {
    ControlButtons::Pressed(down);
    if (!down) return;
    Winch* winch = Winch::Instance();
    if (!winch) return;
    // The winch's own flag decides, so the button follows a change made elsewhere.
    if (winch->isActive) {
        TintWinchToggle(gameObject(), false);
        winch->isActive = false;
    } else {
        TintWinchToggle(gameObject(), true);
        winch->StartWinch();
    }
}

void WinchButton::TurnOffWinch() {
    if (ControlButtons* b = ControlButtons::WinchButton.get())
        TintWinchToggle(b->gameObject(), false);
}

}  // namespace rb
