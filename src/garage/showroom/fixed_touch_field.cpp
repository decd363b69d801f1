/*
 * Pointer events only record the press here; PerFrame turns it into a per-frame delta that
 * OrbitMovement reads through the shared instance.
 */
#include "garage/showroom/fixed_touch_field.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace rb {

void FixedTouchField::OnCreate() {
    if (instance && instance.get() != this) {
        Destroy(this);
        return;
    }
    instance = this;
}

void FixedTouchField::OnPointerDown(ui::PointerEventData& eventData) {
    Pressed = true;
    PointerId = eventData.pointerId;
    // Starting from the press position keeps the jump from the previous drag out of the first
    // delta.
    PointerOld = eventData.position;
}

void FixedTouchField::OnPointerUp(ui::PointerEventData&) {
    Pressed = false;
}

void FixedTouchField::PerFrame() {
    if (!Pressed) {
        // Without this reset the last delta would go on turning the orbit after release.
        TouchDist = {0, 0};
        return;
    }
    // A finger that went down on the field, or else the mouse.
    const Vec2 now = PointerId >= 0 && PointerId < Input::touchCount()
                         ? Input::GetTouch(PointerId).position
                         : Input::mousePosition();
    TouchDist = now - PointerOld;
    PointerOld = now;
}

}  // namespace rb
