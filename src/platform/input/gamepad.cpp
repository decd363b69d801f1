/*
 * Turns raw pad readings into the values game code reads. SDL's integers are scaled to floats, and
 * the GamepadState accessors pass the stored raw axes through the dead zones on every read, so
 * rawAxes itself stays as reported.
 */
#include "platform/input/gamepad.h"

#include <algorithm>
#include <cmath>

namespace rb {

const char* GamepadButtonName(GamepadButton button) {
    static constexpr const char* kNames[kGamepadButtonCount] = {"A",
                                                                "B",
                                                                "X",
                                                                "Y",
                                                                "Back",
                                                                "Guide",
                                                                "Start",
                                                                "Left Stick",
                                                                "Right Stick",
                                                                "Left Shoulder",
                                                                "Right Shoulder",
                                                                "D-pad Up",
                                                                "D-pad Down",
                                                                "D-pad Left",
                                                                "D-pad Right"};
    const int i = static_cast<int>(button);
    // kNames follows the order of GamepadButton, so the two must change together; Count or a value
    // past it gives "?".
    return i >= 0 && i < kGamepadButtonCount ? kNames[i] : "?";
}

Vec2 ApplyStickDeadZone(Vec2 stick, float deadZone) {
    const float length = glm::length(stick);
    if (length <= deadZone || length == 0.0f) return {0, 0};
    // With the 0.2 dead zone, (0.6, 0) has length 0.6, scaled to 0.4 / 0.8 = 0.5, giving (0.5, 0).
    // The cap turns a corner reading of (1, 1) into about (0.71, 0.71).
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return stick * (scaled / length);
}

float ApplyTriggerDeadZone(float trigger, float deadZone) {
    if (trigger <= deadZone) return 0;
    // With a 0.1 dead zone, 0.55 becomes 0.45 / 0.9 = 0.5.
    return std::min(1.0f, (trigger - deadZone) / (1.0f - deadZone));
}

float NormalizeSdlAxis(std::int16_t value) {
    // The negative side has one more step: -32768 / 32767 falls just below -1, hence the clamp.
    return std::max(-1.0f, static_cast<float>(value) / 32767.0f);
}

Vec2 GamepadState::leftStick() const {
    return ApplyStickDeadZone({raw(GamepadAxis::LeftX), raw(GamepadAxis::LeftY)});
}

Vec2 GamepadState::rightStick() const {
    return ApplyStickDeadZone({raw(GamepadAxis::RightX), raw(GamepadAxis::RightY)});
}

float GamepadState::axis(GamepadAxis a) const {
    // Stick axes go through the whole stick, since the other component counts towards the radius:
    // x 0.15 with y 0.6 still reads about 0.13, though 0.15 alone would read 0.
    switch (a) {
        case GamepadAxis::LeftX:
            return leftStick().x;
        case GamepadAxis::LeftY:
            return leftStick().y;
        case GamepadAxis::RightX:
            return rightStick().x;
        case GamepadAxis::RightY:
            return rightStick().y;
        case GamepadAxis::TriggerLeft:
            return leftTrigger();
        case GamepadAxis::TriggerRight:
            return rightTrigger();
        case GamepadAxis::Count:
            break;
    }
    return 0;
}

}  // namespace rb
