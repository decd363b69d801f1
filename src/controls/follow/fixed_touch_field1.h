#pragma once
// A screen region that measures how far the finger (or mouse) that pressed it moved
// since the last frame.

#include "platform/core/behaviour.h"
#include "platform/ui/pointer_events.h"

namespace rb {

class FixedTouchField1 final : public Behaviour,
                               public ui::PointerDownHandler,
                               public ui::PointerUpHandler {
    RB_CLASS(FixedTouchField1)
  public:
    static inline Ref<FixedTouchField1> instance;

    Vec2 TouchDist{0, 0};
    Vec2 PointerOld{0, 0};
    bool Pressed = false;

    void OnPointerDown(ui::PointerEventData& eventData) override;
    void OnPointerUp(ui::PointerEventData& eventData) override;

  protected:
    void OnActivate() override { instance = this; }
    void PerFrame() override;

    int PointerId = 0;
};

}  // namespace rb
