/*
 * Holds one process-wide size that SetSize replaces whole, both axes or neither.
 */
#include "platform/render/display.h"

namespace rb {

namespace {
Vec2 g_size = Display::kDefaultSize;
}

Vec2 Display::size() {
    return g_size;
}

void Display::SetSize(Vec2 pixels) {
    if (pixels.x >= 1 && pixels.y >= 1) g_size = pixels;
}

}  // namespace rb
