#pragma once
// A slider: a value between minValue and maxValue (rounded when wholeNumbers), set by
// code or by pressing and dragging along it. onValueChanged runs only when the value
// really changes. The fill and handle rectangles, when set, follow the value (their
// anchors are rewritten), so drawing needs nothing more than the layout.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_rect.h"

namespace rb::ui {

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
    RB_CLASS(Slider)
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() { onValueChanged.SetOwner(this, "onValueChanged"); }

    Ref<UiRect> fillRect;    // child of the fill area; stretched from the start to the value
    Ref<UiRect> handleRect;  // child of the handle area; its anchors sit at the value
    Direction direction = Direction::LeftToRight;
    UiEventFloat onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Changing the range or rounding re-applies the value (and notifies if it moved).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);
    // The value as 0..1 of the range (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

  protected:
    void OnActivate() override { UpdateVisuals(); }

  private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool horizontal() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace rb::ui
