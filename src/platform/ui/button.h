#pragma once
// A button: a click on it (pointer down and up on it, or EventSystem::Click) runs
// onClick while it is active, enabled and interactable.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace rb::ui {

class Button : public Selectable, public PointerClickHandler {
    RB_CLASS(Button)
  public:
    Button() { onClick.SetOwner(this, "onClick"); }

    UiEvent onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace rb::ui
