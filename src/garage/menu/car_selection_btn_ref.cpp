/*
 * Switches a car button between locked, selected and plain. Each method sets both marks, so the
 * result does not depend on the previous state, and Show skips a mark that is not assigned.
 */
#include "garage/menu/car_selection_btn_ref.h"

#include "platform/core/bindings.h"

namespace rb {

RB_CLASS_DEF(CarSelectionBtnRef)
RB_BINDABLE(CarSelectionBtnRef, EnableLock);
RB_BINDABLE(CarSelectionBtnRef, EnabSelected);
RB_BINDABLE(CarSelectionBtnRef, DisAbleLock);

namespace {
void Show(const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void CarSelectionBtnRef::EnableLock() {
    Show(lockImage, true);
    Show(SelectedImage, false);
}

void CarSelectionBtnRef::EnabSelected() {
    Show(lockImage, false);
    Show(SelectedImage, true);
}

void CarSelectionBtnRef::DisAbleLock() {
    Show(lockImage, false);
    Show(SelectedImage, false);
}

}  // namespace rb
