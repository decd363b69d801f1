/*
 * Switches the HUD winch toggle. Switching on changes only the toggle's tint and its own state;
 * switching off also ends the scene's winch, if there is one. The last toggle to reach its first
 * frame becomes Instance.
 */
#include "controls/winch/winch_btn_kelo.h"

#include "controls/hud/control_buttons.h"
#include "controls/winch/winch.h"
#include "controls/winch/winch_tint.h"
#include "platform/core/bindings.h"
#include "platform/core/game_object.h"

namespace rb {

RB_CLASS_DEF(WinchBtnKelo)
RB_BINDABLE(WinchBtnKelo, Btn_Winch);

void WinchBtnKelo::OnFirstFrame() {
    Instance = this;
}

void WinchBtnKelo::Btn_Winch() {
    // count moves with WinchTick, 1 for on, so presses alternate.
    if (count == 1) {
        TintWinchToggle(gameObject(), false);
        if (Winch* winch = Winch::Instance()) winch->EndWinch();
        WinchTick = false;
        count = 0;
    } else if (count == 0) {
        TintWinchToggle(gameObject(), true);
        WinchTick = true;
        count = 1;
    }
}

void WinchBtnKelo::TurnOffWinch() {
    if (ControlButtons* b = ControlButtons::WinchButton.get())
        TintWinchToggle(b->gameObject(), false);
}

}  // namespace rb
