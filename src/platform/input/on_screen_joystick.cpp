/*
 * Lets one pointer drag a knob and publishes its offset as virtual axis values. A press stores the
 * pointer, the knob's rest position and the parent's scale; Follow uses these to turn screen
 * pixels into a limited offset, and the release undoes it. Other pointers are ignored until then.
 */
#include "platform/input/on_screen_joystick.h"

#include "platform/core/game_object.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/layout.h"

namespace rb {

void OnScreenJoystick::OnCreate() {
    // Known from the start, so reading the axes before the first touch logs nothing.
    if (axesToUse != AxisOption::OnlyVertical) VirtualInput::RegisterAxis(horizontalAxisName);
    if (axesToUse != AxisOption::OnlyHorizontal) VirtualInput::RegisterAxis(verticalAxisName);
}

// Falls back to the rect on this object when no handle is set, and can still return null.
ui::UiRect* OnScreenJoystick::Knob() const {
    if (ui::UiRect* h = handle.get()) return h;
    return gameObject().GetComponent<ui::UiRect>();
}

void OnScreenJoystick::OnPointerDown(ui::PointerEventData& eventData) {
    if (pressed_) return;
    ui::UiRect* knob = Knob();
    if (!knob || !knob->gameObject().parent()) return;
    const std::optional<ui::UiSpace> own = ui::SpaceOf(knob->gameObject());
    const std::optional<ui::UiSpace> parent = ui::SpaceOf(*knob->gameObject().parent());
    // All checks come before pressed_ is set, so a failed press leaves no half-started drag; a
    // zero scale would be a division by zero in Follow.
    if (!own || !parent || parent->scale.x == 0 || parent->scale.y == 0) return;
    pressed_ = true;
    pointerId_ = eventData.pointerId;
    // Must be read before Follow moves the knob, or the knob would later return to the wrong
    // place.
    rest_ = knob->anchoredPosition;
    restScreen_ = own->origin;
    pixelsPerUnit_ = parent->scale;
    Follow(eventData.position);
}

void OnScreenJoystick::OnInitializePotentialDrag(ui::PointerEventData& eventData) {
    // The knob follows from the first pixel, not after the UI's drag threshold.
    eventData.useDragThreshold = false;
}

void OnScreenJoystick::OnDrag(ui::PointerEventData& eventData) {
    if (pressed_ && eventData.pointerId == pointerId_) Follow(eventData.position);
}

void OnScreenJoystick::OnPointerUp(ui::PointerEventData& eventData) {
    if (pressed_ && eventData.pointerId == pointerId_) Release();
}

void OnScreenJoystick::Follow(Vec2 screenPosition) {
    // With a scale of 2, a pointer 60 pixels from the rest point is 30 units away; a range of 100
    // makes that 0.3. The unused axis is cleared before the length is taken, so sideways movement
    // doesn't shorten the used one.
    Vec2 offset = (screenPosition - restScreen_) / pixelsPerUnit_;
    if (axesToUse == AxisOption::OnlyHorizontal) offset.y = 0;
    if (axesToUse == AxisOption::OnlyVertical) offset.x = 0;
    const float range = MovementRange > 0 ? MovementRange : 1;
    const float length = glm::length(offset);
    // Limits to a circle, not a square: (30, 40) with range 25 has length 50 and becomes (15, 20),
    // written as (0.6, 0.8).
    if (length > range) offset *= range / length;
    if (ui::UiRect* knob = Knob()) knob->anchoredPosition = rest_ + offset;
    Write(offset / range);
}

void OnScreenJoystick::Write(Vec2 value) {
    value_ = value;
    if (axesToUse != AxisOption::OnlyVertical) VirtualInput::SetAxis(horizontalAxisName, value.x);
    if (axesToUse != AxisOption::OnlyHorizontal) VirtualInput::SetAxis(verticalAxisName, value.y);
}

void OnScreenJoystick::Release() {
    if (!pressed_) return;
    pressed_ = false;
    if (ui::UiRect* knob = Knob()) knob->anchoredPosition = rest_;
    // Without this, value_ would keep the last position of the drag.
    Write({0, 0});
}

}  // namespace rb
