/*
 * Widgets publish themselves by type on creation, so other code can reach them through static
 * fields. Pointer events arrive through Press_Kelo and end in Pressed, which turns a release into
 * handler calls followed by a short wasPressed pulse. Drag ends, whether from the event interface
 * or the bound call, meet in DragEnd, which acts on the wheel alone.
 */
#include "controls/hud/control_buttons.h"

#include "controls/hud/analog_throttle.h"
#include "platform/core/bindings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace rb {

RB_CLASS_DEF(ControlButtons)
RB_BINDABLE(ControlButtons, Press_Kelo);
RB_BINDABLE(ControlButtons, DRAG_Kelo);
RB_BINDABLE(ControlButtons, DRAGEnd_Kelo);

// Returns the address of the static field, so the caller can fill it. A new control type needs its
// own case here, or its widgets are not registered.
Ref<ControlButtons>* ControlButtons::RegistryField(ControlType type) {
    switch (type) {
        case ControlType::Gas:
            return &Gas;
        case ControlType::Brake:
            return &Brake;
        case ControlType::GearRange:
            return &GearRange;
        case ControlType::DiffLocker:
            return &DiffLocker;
        case ControlType::Left:
            return &Left;
        case ControlType::Right:
            return &Right;
        case ControlType::Wheel:
            return &Wheel;
        case ControlType::Restart:
            return &Restart;
        case ControlType::Reset:
            return &Reset;
        case ControlType::Camera:
            return &Camera;
        case ControlType::MainMenu:
            return &MainMenu;
        case ControlType::EndGame:
            return nullptr;
        case ControlType::DriveWheels:
            return &DriveWheels;
        case ControlType::Winch:
            return &WinchButton;
        case ControlType::EndChallenge:
            return &EndChallenge;
        case ControlType::ParkingBrake:
            return &ParkingBrake;
        case ControlType::Minimap:
            return &Minimap;
        case ControlType::AnalogGas:
            return &AnalogGas;
        case ControlType::Accelerometer:
            return &Accelerometer;
        case ControlType::ForwardReverse:
            return &ForwardReverse;
        case ControlType::ShiftUp:
            return &ShiftUp;
        case ControlType::ShiftDown:
            return &ShiftDown;
        case ControlType::GoHome:
            return &GoHome;
    }
    return nullptr;
}

void ControlButtons::OnCreate() {
    Ref<ControlButtons>* field = RegistryField(controlType);
    // A type with no field skips the rest of the setup too.
    if (!field) return;
    // Looked up before the widget is published, so code that finds it in the registry sees the
    // link already filled in.
    if (controlType == ControlType::AnalogGas)
        analogThrottle = gameObject().GetComponent<AnalogThrottle>();
    *field = this;
    // The end-challenge button waits hidden until a challenge offers it.
    if (controlType == ControlType::EndChallenge) gameObject().SetActive(false);
}

// Ids count up and are not handed out again after an unsubscribe, so until the counter wraps an
// old id cannot remove someone else's handler.
ControlButtons::HandlerId ControlButtons::SubscribeWasPressed(WasPressed handler) {
    const HandlerId id = nextHandler_++;
    OnWasPressed.emplace_back(id, std::move(handler));
    return id;
}

// Returns false when the id is unknown or already removed.
bool ControlButtons::UnsubscribeWasPressed(HandlerId id) {
    return std::erase_if(OnWasPressed, [id](const auto& e) { return e.first == id; }) > 0;
}

void ControlButtons::Press_Kelo(bool down) {
    OnPress(down);
}

void ControlButtons::Pressed(bool down) {
    // Only the change from held to released counts; an up without a down before it raises nothing.
    // isDown is still true and wasPressed not yet set while the handlers run.
    if (isDown && !down) {
        // A copy: a handler may unsubscribe (or subscribe) while the event runs.
        const auto handlers = OnWasPressed;
        // Reads empty if a handler destroys this widget; the check after the loop then leaves
        // before any member is touched.
        const Ref<ControlButtons> self = this;
        for (const auto& entry : handlers)
            if (entry.second) entry.second();
        if (!self) return;
        // Raised before the routine starts, since the routine's only task is to lower it again
        // after the next frame.
        wasPressed = true;
        StartRoutine(Unpress(), "Unpress");
    }
    isDown = down;
}

Routine ControlButtons::Unpress() {
    co_await NextFrame();
    wasPressed = false;
}

void ControlButtons::DRAGEnd_Kelo() {
    DragEnd();
}

// May run twice for one drag without harm, as it only sets the rest state. Other types return
// early and keep their rotation.
void ControlButtons::DragEnd() {
    if (controlType != ControlType::Wheel) return;
    steerAmount = 0;
    transform().SetLocalRotation(Identity());
}

void ControlButtons::OnBeginDrag(ui::PointerEventData&) {
    if (controlType != ControlType::Wheel) return;
    Log::Info("ON DRAG IN IF COUNT");
    if (isTutorialNeeded) {
        Log::Info("ON DRAG IN IF 2 COUNT");
        isTutorialNeeded = false;
    }
}

void ControlButtons::OnDrag(ui::PointerEventData&) {}

void ControlButtons::OnEndDrag(ui::PointerEventData&) {
    DragEnd();
}

}  // namespace rb
