#pragma once
// Colours as the record and the hex field write them: each of red, green and blue
// clamped to 0..1, times 255 in single precision, rounded to the nearest byte with
// ties to even, as two upper-case hexadecimal digits. Alpha is left out.

#include <string>

#include "platform/render/color.h"

namespace rb {

// "RRGGBB".
std::string HexDigits(const Color& color);
// "#RRGGBB".
std::string ColorToHex(const Color& color);

}  // namespace rb
