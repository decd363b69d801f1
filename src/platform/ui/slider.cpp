/*
 * Keeps a value within its limits and mirrors it in the anchors of the fill and handle rectangles.
 * Presses and drags become a 0..1 position along the track and then a value between the limits.
 * Set clamps, ignores an unchanged value, moves the visuals and only then notifies; changing a
 * limit or the rounding passes the current value through it again.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/layout.h"

namespace rb::ui {

float Slider::ClampValue(float v) const {
    // The limits may be given in either order; std::clamp needs the lower one first.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    if (v == minValue_) return;
    minValue_ = v;
    Set(value_, true);
    // Set returns early when the value itself is unchanged, but its place on the track has still
    // moved: with maximum 10, value 5 sits at 0.5 for minimum 0 and at 0.75 for minimum -10.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == wholeNumbers_) return;
    wholeNumbers_ = whole;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Swapped limits work, as both differences are negative:
    // value 8 from 10 to 0 gives 0.2.
    if (minValue_ == maxValue_) return 0;
    return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue_ + (maxValue_ - minValue_) * Clamp01(t));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    if (UiRect* fill = fillRect.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // At t = 0.3 the fill spans anchors 0 to 0.3, or 0.7 to 1 when reversed. The other axis
        // stays at 0 to 1.
        if (reversed())
            lo[axis] = 1 - t;
        else
            hi[axis] = t;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (UiRect* handle = handleRect.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // Equal anchors pin the handle to one point along the track.
        lo[axis] = hi[axis] = reversed() ? 1 - t : t;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // Measure along the area the handle (or the fill) moves in, else the slider itself.
    const GameObject* area = &gameObject();
    if (handleRect && handleRect->gameObject().parent())
        area = handleRect->gameObject().parent();
    else if (fillRect && fillRect->gameObject().parent())
        area = fillRect->gameObject().parent();
    // The handle and fill anchors are fractions of their parent's rectangle, so measuring on that
    // parent matches the pointer to where they are drawn.
    const std::optional<Rect> r = ScreenRect(*area);
    if (!r) return;
    const int axis = horizontal() ? 0 : 1;
    const float extent = r->size()[axis];
    if (extent <= 0) return;
    // A pointer at 150 on a track from 100 to 300 gives 0.25, or 0.75 when reversed. Positions
    // past either end clamp to it.
    float t = Clamp01((eventData.position[axis] - r->min()[axis]) / extent);
    if (reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    // A press moves the value at once, without waiting for a drag.
    if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

}  // namespace rb::ui
