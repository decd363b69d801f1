#pragma once
// One finger on the screen, as game code sees it in a frame.

#include "platform/core/math.h"

namespace rb {

enum class TouchPhase {
    Began,       // touched down this frame
    Moved,       // moved since the previous frame
    Stationary,  // down and still since the previous frame
    Ended,       // lifted this frame; gone from the list in the next one
    Canceled,    // taken away by the system (focus lost); gone in the next frame
};

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    // Small numbers, the lowest free one when the finger goes down, kept until it
    // lifts; the UI sees the same number as its pointer id.
    int fingerId = 0;
    Vec2 position{0, 0};       // screen pixels, origin bottom left, y up (as the UI)
    Vec2 deltaPosition{0, 0};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
    // 1 for a single tap; 2 when it began soon after and near the last one ended, ...
    int tapCount = 1;
};

}  // namespace rb
