#pragma once
// Marks a panel (or a whole screen) as a place the keyboard and the gamepad work in.
// The FocusNavigator moves its focus among the interactable widgets under the topmost
// active scope; widgets under a scope nested inside belong to that scope instead.
//
//   auto* scope = pausePanel->AddComponent<ui::FocusScope>();
//   scope->defaultFocus = resume;   // focused when the panel comes up
//   scope->cancel = resume;         // what Esc / B presses
//
// A scope that is not navigable takes only cancel and browse: a driving HUD, whose
// arrows and space steer and brake, can still pause on Esc.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/selectable.h"

namespace rb::ui {

class FocusScope : public Behaviour {
    RB_CLASS(FocusScope)
  public:
    Ref<Selectable> defaultFocus;
    Ref<Selectable> cancel;    // Esc / B
    Ref<Selectable> previous;  // left shoulder (and Left with browseWithLeftRight)
    Ref<Selectable> next;      // right shoulder (and Right with browseWithLeftRight)
    bool navigable = true;
    // Left and Right press previous / next, and Up / Down walk the widgets in reading
    // order (a screen where the sideways keys browse a list).
    bool browseWithLeftRight = false;
    // A tip: every navigation key presses `cancel`.
    bool anyKeyCloses = false;

    // The active scopes, in the order they came up.
    static const std::vector<FocusScope*>& Active();

    // Run-time state of the navigator: where the focus was left in this scope, and
    // whether the player has moved it since the scope came up.
    Ref<Selectable> lastFocused;
    bool movedByPlayer = false;

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace rb::ui
