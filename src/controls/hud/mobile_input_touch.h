#pragma once
// The touch side of the vehicle package's on-screen controls: a finger on a button
// holds its MobileInputButton, a drag on the wheel turns its MobileSteeringWheel (and
// the wheel graphic) and lets it spring back when the finger lifts, and the gear
// buttons take the active vehicle's gearbox off automatic and step it: the gear then
// holds until the player shifts again (or hands back to the automatic box, see
// GearIndicator).

#include "platform/core/behaviour.h"
#include "platform/ui/pointer_events.h"

namespace rb {

class MobileButtonTouch final : public Behaviour,
                                public ui::PointerDownHandler,
                                public ui::PointerUpHandler {
    RB_CLASS(MobileButtonTouch)
  public:
    void OnPointerDown(ui::PointerEventData& eventData) override;
    void OnPointerUp(ui::PointerEventData& eventData) override;
};

class MobileWheelTouch final : public Behaviour,
                               public ui::PointerDownHandler,
                               public ui::PointerUpHandler,
                               public ui::DragHandler {
    RB_CLASS(MobileWheelTouch)
  public:
    // Degrees of wheel turn that give full lock.
    float maxAngle = 135;

    void OnPointerDown(ui::PointerEventData& eventData) override;
    void OnPointerUp(ui::PointerEventData& eventData) override;
    void OnDrag(ui::PointerEventData& eventData) override;

  private:
    void Apply(float degrees);
    float angle_ = 0;  // positive: turned right
    float grabAngle_ = 0;
};

class MobileGearShift final : public Behaviour, public ui::PointerDownHandler {
    RB_CLASS(MobileGearShift)
  public:
    int step = 1;  // +1 up, -1 down

    void OnPointerDown(ui::PointerEventData& eventData) override;
};

}  // namespace rb
