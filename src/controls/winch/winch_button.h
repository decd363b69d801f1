#pragma once
// The HUD winch button that arms and disarms the winch directly: a ControlButtons of
// type Winch, so it is the registry's WinchButton.

#include "controls/hud/control_buttons.h"

namespace rb {

class WinchButton final : public ControlButtons {
    RB_CLASS_DECL(WinchButton)
  public:
    static inline float alpha = 2.0f / 3.0f;

    WinchButton() { controlType = ControlType::Winch; }

    void Pressed(bool down) override;
    // Tints the registry's winch button off.
    static void TurnOffWinch();
};

}  // namespace rb
