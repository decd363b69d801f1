#include "garage/paint/color_hex.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

namespace rb {

namespace {

int Byte(float component) {
    const float clamped = component < 0 ? 0.0f : (component > 1 ? 1.0f : component);
    const float scaled = clamped * 255.0f;
    // nearbyint rounds halves to even in the default rounding mode: 127.5 gives 128.
    return static_cast<int>(std::nearbyintf(scaled));
}

}  // namespace

std::string HexDigits(const Color& color) {
    char out[8];
    std::snprintf(out, sizeof out, "%02X%02X%02X", Byte(color.r), Byte(color.g), Byte(color.b));
    return out;
}

std::string ColorToHex(const Color& color) {
    return std::string("#").append(HexDigits(color));
}

}  // namespace rb
