/*
 * Combines the pressed, selected and interactable flags into one state and its tint. Pointer and
 * selection events only update flags; the state is worked out on each query, so a change to
 * `interactable` shows at once.
 */
#include "platform/ui/selectable.h"

#include "platform/ui/event_system.h"

namespace rb::ui {

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order of the tests is the priority: a disabled widget shows as Disabled even while held,
    // and a selected one shows Pressed during a press.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    return SelectionState::Normal;
}

Color Selectable::CurrentTint() const {
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            return colors.normalColor;
        case SelectionState::Highlighted:
            return colors.highlightedColor;
        case SelectionState::Pressed:
            return colors.pressedColor;
        case SelectionState::Selected:
            return colors.selectedColor;
        case SelectionState::Disabled:
            return colors.disabledColor;
    }
    return colors.normalColor;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (!IsInteractable()) return;
    pressed_ = true;
    // selected_ is not set here; it changes in OnSelect and OnDeselect.
    if (eventData.eventSystem) eventData.eventSystem->SetSelectedGameObject(&gameObject());
}

// Clears the press without checking IsInteractable, so a widget disabled while held can still be
// released.
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

void Selectable::OnSelect(EventSystem&) {
    selected_ = true;
}

void Selectable::OnDeselect(EventSystem&) {
    selected_ = false;
}

void Selectable::OnDeactivate() {
    pressed_ = false;
}

}  // namespace rb::ui
