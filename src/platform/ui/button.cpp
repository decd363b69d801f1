/*
 * Passes a pointer click on to onClick, dropping it silently while the button cannot take input.
 */
#include "platform/ui/button.h"

namespace rb::ui {

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace rb::ui
