#pragma once
// The on-screen joystick: a UI behaviour that a finger (or the mouse) drags, writing
// the virtual axes "Horizontal" and "Vertical" (or others) from -1 to 1. Put it on a
// raycast-target widget; pressing anywhere on it grabs the stick, the knob (`handle`,
// or the widget itself when no handle is set) follows the pointer up to MovementRange
// canvas units from where it rests, and letting go springs it back and zeroes the
// axes. A second finger on a held stick is ignored.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_rect.h"

namespace rb {

class OnScreenJoystick : public Behaviour,
                         public ui::PointerDownHandler,
                         public ui::PointerUpHandler,
                         public ui::InitializePotentialDragHandler,
                         public ui::DragHandler {
    RB_CLASS(OnScreenJoystick)
  public:
    enum class AxisOption { Both, OnlyHorizontal, OnlyVertical };

    float MovementRange = 100;  // canvas units from rest to full deflection
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    Ref<ui::UiRect> handle;

    // The deflection it last wrote, each component -1..1.
    Vec2 value() const { return value_; }
    bool pressed() const { return pressed_; }

    void OnPointerDown(ui::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(ui::PointerEventData& eventData) override;
    void OnDrag(ui::PointerEventData& eventData) override;
    void OnPointerUp(ui::PointerEventData& eventData) override;

  protected:
    void OnCreate() override;
    void OnDeactivate() override { Release(); }

  private:
    ui::UiRect* Knob() const;
    void Follow(Vec2 screenPosition);
    void Write(Vec2 value);
    void Release();

    bool pressed_ = false;
    int pointerId_ = 0;
    Vec2 rest_{0, 0};           // the knob's anchoredPosition at rest
    Vec2 restScreen_{0, 0};     // its pivot on screen at rest
    Vec2 pixelsPerUnit_{1, 1};  // of the knob's parent
    Vec2 value_{0, 0};
};

}  // namespace rb
