#pragma once
// A key, mouse button, gamepad button or virtual button over frames: held now, and
// the input frame in which it last went down and up.

#include <cstdint>

namespace rb {

struct ButtonState {
    bool held = false;
    std::uint64_t downFrame = 0;
    std::uint64_t upFrame = 0;

    bool Down(std::uint64_t frame) const { return downFrame == frame && frame != 0; }
    bool Up(std::uint64_t frame) const { return upFrame == frame && frame != 0; }
    // True when the button already changed in `frame`: a second change waits for the
    // next frame, so every press is seen held for at least one frame.
    bool ChangedIn(std::uint64_t frame) const { return Down(frame) || Up(frame); }

    // False when nothing changed (a press while held, a release while up).
    bool Set(bool down, std::uint64_t frame) {
        if (down == held) return false;
        held = down;
        (down ? downFrame : upFrame) = frame;
        return true;
    }
};

}  // namespace rb
