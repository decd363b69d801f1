#pragma once
// The size of what the renderer draws into, in pixels (the window's drawable size;
// 1280x720 until a window says otherwise). Cameras turn screen points into rays
// against it. The window sets it together with ui::Screen.

#include "platform/core/math.h"

namespace rb {

class Display {
  public:
    static constexpr Vec2 kDefaultSize{1280, 720};
    static Vec2 size();
    // Sizes below one pixel are ignored (a minimized window reports 0x0).
    static void SetSize(Vec2 pixels);
};

}  // namespace rb
