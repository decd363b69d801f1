/*
 * Holds the one screen size shared by the whole program.
 */
#include "platform/ui/screen.h"

#include "platform/core/log.h"

namespace rb::ui {

namespace {
Vec2 g_size = Screen::kDefaultSize;
}

Vec2 Screen::size() {
    return g_size;
}

void Screen::SetSize(Vec2 pixels) {
    // Written as a negated test so that NaN, which fails both comparisons, is refused too.
    if (!(pixels.x >= 1.0f && pixels.y >= 1.0f)) {
        Log::Error(Cat("screen size ", pixels.x, "x", pixels.y, " refused"));
        return;
    }
    g_size = pixels;
}

}  // namespace rb::ui
