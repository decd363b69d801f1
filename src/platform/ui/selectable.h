#pragma once
// The base of the widgets a player operates: Button, Slider, Toggle, InputField.
// It tracks whether it is pressed and selected, refuses input while not interactable,
// and tells the renderer which tint of `colors` to put on its targetGraphic.
// Pointer-down on an interactable selectable makes it the EventSystem's selected
// object.

#include "platform/core/behaviour.h"
#include "platform/render/color.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"

namespace rb::ui {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler {
  public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // the graphic that shows the state tint
    ColorBlock colors;

    // Whether it takes input now (an inactive or disabled one takes none either; see
    // isActiveAndEnabled).
    virtual bool IsInteractable() const { return interactable; }
    bool isPressed() const { return pressed_; }
    bool isSelected() const { return selected_; }
    SelectionState currentSelectionState() const;
    // The tint the renderer multiplies targetGraphic's colour by.
    Color CurrentTint() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect(EventSystem& eventSystem) override;
    void OnDeselect(EventSystem& eventSystem) override;

  protected:
    void OnDeactivate() override;

  private:
    bool pressed_ = false;
    bool selected_ = false;
};

}  // namespace rb::ui
