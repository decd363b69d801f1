/*
 * Turns "#" colour strings into Color values by reading pairs of hexadecimal digits;
 * ParseRecordColor wraps the parser for optional text.
 */
#include "garage/custom/html_color.h"

#include <array>

namespace rb {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool TryParseHtmlColor(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha starts at 1 and is overwritten only when the text holds a fourth pair.
    std::array<float, 4> channels{0, 0, 0, 1};
    // Seven characters give three pairs, nine give four.
    const std::size_t count = (text.size() - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const int hi = HexDigit(text[1 + 2 * i]);
        const int lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        // The pair "80" gives 8 * 16 + 0 = 128, stored as about 0.502.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

Color ParseRecordColor(const std::optional<std::string>& text) {
    Color colour = Color::Clear();
    if (text) TryParseHtmlColor(*text, colour);
    return colour;
}

}  // namespace rb
