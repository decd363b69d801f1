#pragma once
// Game controllers: the state of one pad and the dead zone its sticks read through.
// Axes and buttons follow SDL's game-controller layout (an Xbox-style pad); sticks are
// -1..1 with y up, triggers 0..1.

#include <array>
#include <cstdint>

#include "platform/core/math.h"
#include "platform/input/button_state.h"

namespace rb {

enum class GamepadAxis : std::uint8_t {
    LeftX,
    LeftY,
    RightX,
    RightY,
    TriggerLeft,
    TriggerRight,
    Count
};
enum class GamepadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);
inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

const char* GamepadButtonName(GamepadButton button);

// A worn stick rests a little off centre; below this radius it reads 0, and above it
// the rest of the travel is stretched back to 0..1 so small moves stay possible.
inline constexpr float kStickDeadZone = 0.2f;
inline constexpr float kTriggerDeadZone = 0.1f;

// Radial dead zone on one stick: the direction is kept, the length rescaled.
Vec2 ApplyStickDeadZone(Vec2 stick, float deadZone = kStickDeadZone);
// Linear dead zone on a trigger (0..1).
float ApplyTriggerDeadZone(float trigger, float deadZone = kTriggerDeadZone);
// SDL's -32768..32767 to -1..1.
float NormalizeSdlAxis(std::int16_t value);

struct GamepadState {
    std::int32_t instanceId = 0;                     // SDL_JoystickID
    std::array<float, kGamepadAxisCount> rawAxes{};  // as reported, y up
    std::array<ButtonState, kGamepadButtonCount> buttons{};

    float raw(GamepadAxis a) const { return rawAxes[static_cast<std::size_t>(a)]; }
    // Through the dead zones.
    Vec2 leftStick() const;
    Vec2 rightStick() const;
    float leftTrigger() const { return ApplyTriggerDeadZone(raw(GamepadAxis::TriggerLeft)); }
    float rightTrigger() const { return ApplyTriggerDeadZone(raw(GamepadAxis::TriggerRight)); }
    // One axis through its dead zone (a stick axis through its stick's radial one).
    float axis(GamepadAxis a) const;
    const ButtonState& button(GamepadButton b) const {
        return buttons[static_cast<std::size_t>(b)];
    }
};

}  // namespace rb
