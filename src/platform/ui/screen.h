#pragma once
// The size of the screen the UI is laid out on, in pixels. The window sets it (and on
// every resize); headless runs keep the 1280x720 default.

#include "platform/core/math.h"

namespace rb::ui {

class Screen {
  public:
    static constexpr Vec2 kDefaultSize{1280, 720};
    static Vec2 size();
    static int width() { return static_cast<int>(size().x); }
    static int height() { return static_cast<int>(size().y); }
    // Sizes below one pixel are refused with a logged error.
    static void SetSize(Vec2 pixels);
};

}  // namespace rb::ui
