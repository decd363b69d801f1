#pragma once
// An on/off switch: a click flips isOn while interactable; onValueChanged runs with the
// new state whenever it changes. `graphic` (the check mark) is enabled while on.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace rb::ui {

class Toggle : public Selectable, public PointerClickHandler {
    RB_CLASS(Toggle)
  public:
    Toggle() { onValueChanged.SetOwner(this, "onValueChanged"); }

    Ref<Graphic> graphic;
    UiEventBool onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    void OnPointerClick(PointerEventData& eventData) override;

  protected:
    void OnActivate() override { UpdateGraphic(); }

  private:
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool isOn_ = false;
};

}  // namespace rb::ui
