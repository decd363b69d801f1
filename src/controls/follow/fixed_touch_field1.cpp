/*
 * Turns a held press into a per-frame movement: the press stores a start point, and each frame
 * subtracts the last point from the current one.
 */
#include "controls/follow/fixed_touch_field1.h"

#include "platform/input/input.h"

namespace rb {

void FixedTouchField1::OnPointerDown(ui::PointerEventData& eventData) {
    Pressed = true;
    PointerId = eventData.pointerId;
    // Starting from the press point keeps the first frame from reporting a jump from an earlier
    // touch.
    PointerOld = eventData.position;
}

void FixedTouchField1::OnPointerUp(ui::PointerEventData&) {
    Pressed = false;
}

void FixedTouchField1::PerFrame() {
    if (!Pressed) {
        TouchDist = Vec2(0, 0);
        return;
    }
    // Any id outside the touch list is the mouse.
    const Vec2 now = PointerId >= 0 && PointerId < Input::touchCount()
                         ? Input::GetTouch(PointerId).position
                         : Input::mousePosition();
    TouchDist = now - PointerOld;
    PointerOld = now;
}

}  // namespace rb
