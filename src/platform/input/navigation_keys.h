#pragma once
// The keys and pad buttons that work the UI without a pointer, fed to the
// FocusNavigator each frame:
//   arrows, d-pad, left stick     move the focus (a focused slider: Left / Right set it)
//   Enter, Space, pad A           press the focused widget
//   Esc, pad B, pad Start         back / close (the scope's cancel)
//   pad shoulders                 the scope's previous / next
//   Tab, Shift+Tab                the next / previous widget in reading order
// A touch or a mouse press hides the focus ring again; pointer input itself is left
// to the UI event system as before.
//
// --help lists these with the driving keys (ControlsHelpLines). Construct it after the
// InputSystem of the same engine, so it reads this frame's keys.

#include "platform/core/engine.h"
#include "platform/ui/focus_navigator.h"

namespace rb {

class NavigationKeys : public EngineSystem {
  public:
    NavigationKeys(Engine& engine, ui::FocusNavigator& navigator);
    ~NavigationKeys() override;
    NavigationKeys(const NavigationKeys&) = delete;
    NavigationKeys& operator=(const NavigationKeys&) = delete;

    // EngineSystem
    void Input() override;

  private:
    Engine& engine_;
    ui::FocusNavigator& navigator_;
    // The left stick's direction last frame (-1, 0, 1 per axis), so a push moves once.
    int stickX_ = 0;
    int stickY_ = 0;
};

}  // namespace rb
