#pragma once
// A HUD widget that game code needs to find: it carries a control type, registers in
// the per-type registry when created, tracks whether it is held, and on release raises
// OnWasPressed and a one-frame wasPressed pulse. The steering-wheel widget snaps back
// upright when a drag on it ends.
//
// The registry does not own its widgets: each field holds the widget of that type
// created last, and keeps it (reading empty once it is destroyed).

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/pointer_events.h"

namespace rb {

class AnalogThrottle;

class ControlButtons : public Behaviour,
                       public ui::BeginDragHandler,
                       public ui::DragHandler,
                       public ui::EndDragHandler {
    RB_CLASS_DECL(ControlButtons)
  public:
    enum class ControlType : std::int32_t {
        Gas = 0,
        Brake = 1,
        GearRange = 2,
        DiffLocker = 3,
        Left = 4,
        Right = 5,
        Wheel = 6,
        Restart = 7,
        Reset = 8,
        Camera = 9,
        MainMenu = 10,
        EndGame = 11,
        DriveWheels = 12,
        Winch = 13,
        EndChallenge = 14,
        ParkingBrake = 15,
        Minimap = 16,
        AnalogGas = 17,
        Accelerometer = 18,
        ForwardReverse = 19,
        ShiftUp = 20,
        ShiftDown = 21,
        GoHome = 22,
    };
    using WasPressed = std::function<void()>;

    // The registry: the widget of each type created last.
    static inline Ref<ControlButtons> Gas;
    static inline Ref<ControlButtons> Brake;
    static inline Ref<ControlButtons> GearRange;
    static inline Ref<ControlButtons> DiffLocker;
    static inline Ref<ControlButtons> Left;
    static inline Ref<ControlButtons> Right;
    static inline Ref<ControlButtons> Wheel;
    static inline Ref<ControlButtons> Restart;
    static inline Ref<ControlButtons> Reset;
    static inline Ref<ControlButtons> Camera;
    static inline Ref<ControlButtons> MainMenu;
    static inline Ref<ControlButtons> DriveWheels;
    static inline Ref<ControlButtons> WinchButton;
    static inline Ref<ControlButtons> EndChallenge;
    static inline Ref<ControlButtons> ParkingBrake;
    static inline Ref<ControlButtons> Minimap;
    static inline Ref<ControlButtons> AnalogGas;
    static inline Ref<ControlButtons> Accelerometer;
    static inline Ref<ControlButtons> ForwardReverse;
    static inline Ref<ControlButtons> ShiftUp;
    static inline Ref<ControlButtons> ShiftDown;
    static inline Ref<ControlButtons> GoHome;

    // The registry field a type fills; null for EndGame and values outside 0 to 22.
    static Ref<ControlButtons>* RegistryField(ControlType type);

    ControlType controlType = ControlType::Gas;
    bool isDown = false;
    bool wasPressed = false;
    float steerAmount = 0;
    // Steering tuning kept on the widget for scene wiring; nothing in the game reads it.
    float steerRange = 135;
    float steerOffset = 120;
    std::vector<Vec2> steeringCurve;  // keys (time, value)
    float throttleAmount = 0;
    Ref<AnalogThrottle> analogThrottle;  // filled on create for AnalogGas

    // OnWasPressed: handlers run once per release, in subscription order.
    using HandlerId = std::uint32_t;
    HandlerId SubscribeWasPressed(WasPressed handler);
    bool UnsubscribeWasPressed(HandlerId id);

    // UI: pointer down (true) and up (false).
    void Press_Kelo(bool down);
    virtual void Pressed(bool down);
    // UI: drag (nothing) and end of drag.
    void DRAG_Kelo() {}
    void DRAGEnd_Kelo();

    void OnBeginDrag(ui::PointerEventData& eventData) override;
    void OnDrag(ui::PointerEventData& eventData) override;
    void OnEndDrag(ui::PointerEventData& eventData) override;

  protected:
    void OnCreate() override;

  private:
    void OnPress(bool down) { Pressed(down); }
    void DragEnd();
    Routine Unpress();

    std::vector<std::pair<HandlerId, WasPressed>> OnWasPressed;
    HandlerId nextHandler_ = 1;
    bool isTutorialNeeded = true;
};

}  // namespace rb
