#pragma once
// FixedTouchField: the garage's drag region. Each frame it reports how far the finger
// pressing on it moved since the previous frame, in screen pixels (zero while nothing
// presses). The first field created registers itself; later ones remove themselves.

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_events.h"

namespace rb {

class FixedTouchField : public Behaviour,
                        public ui::PointerDownHandler,
                        public ui::PointerUpHandler {
    RB_CLASS(FixedTouchField)
  public:
    static inline Ref<FixedTouchField> instance;

    Vec2 TouchDist{0, 0};
    Vec2 PointerOld{0, 0};
    bool Pressed = false;

    void OnPointerDown(ui::PointerEventData& eventData) override;
    void OnPointerUp(ui::PointerEventData& eventData) override;

  protected:
    void OnCreate() override;
    void PerFrame() override;

    int PointerId = 0;
};

}  // namespace rb
