#pragma once
// One input event as the input system queues it between frames: an SDL event already
// turned into screen pixels (origin bottom left, y up), or an injected one. Both take
// the same path from here on.

#include <cstdint>
#include <string>

#include "platform/core/math.h"

namespace rb {

struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        MouseMove,    // position; delta for relative motion
        MouseButton,  // button, down
        MouseScroll,  // delta: wheel notches, y away from the player
        Key,          // scancode, keycode, down
        KeyRepeat,    // a held key auto-repeating: edits text, changes no state
        Text,         // text
        PadAdded,     // device
        PadRemoved,   // device
        PadAxis,      // device, code (GamepadAxis), value (y up)
        PadButton,    // device, code (GamepadButton), down
        ReleaseAll,   // focus lost: every key, button and finger lets go
    };

    Kind kind = Kind::ReleaseAll;
    // Touch: the touch device and its finger; pads: the SDL instance id in `device`.
    std::int64_t device = 0;
    std::int64_t finger = 0;
    std::int32_t code = 0;  // mouse button 0 left, 1 right, 2 middle; scancode; pad part
    std::int32_t keycode = 0;
    bool down = false;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};
    float value = 0;
    std::string text;
};

}  // namespace rb
