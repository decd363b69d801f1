/*
 * Passes drags on to the camera and keeps isPressing raised while they last; both handlers ignore
 * their event unless the mobile controls object is set and active in its hierarchy.
 */
#include "controls/follow/roam_mobile_ui_drag.h"

namespace rb {

bool Roam_MobileUIDrag::ControlsShown() const {
    const GameObject* o = mobileControllerEnabled.get();
    return o && o->activeInHierarchy();
}

void Roam_MobileUIDrag::OnDrag(ui::PointerEventData& eventData) {
    if (!ControlsShown()) return;
    isPressing = true;
    if (CameraFollow* camera = activePlayerCamera.get()) camera->OnDrag(eventData);
}

void Roam_MobileUIDrag::OnEndDrag(ui::PointerEventData&) {
    if (ControlsShown()) isPressing = false;
}

}  // namespace rb
