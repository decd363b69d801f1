#pragma once
// Colour strings of the customization record ("#RRGGBB" from the paint pickers, or
// "#RRGGBBAA") turned into colours.

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/color.h"

namespace rb {

// "#" and six or eight hexadecimal digits, either case. Six digits give alpha 1.
// Anything else leaves `out` as it was and returns false.
bool TryParseHtmlColor(std::string_view text, Color& out);

// The record's reading of a colour string: transparent black, overwritten by the
// parse when it succeeds. A null, empty or malformed string therefore paints
// transparent black rather than leaving the old colour.
Color ParseRecordColor(const std::optional<std::string>& text);

}  // namespace rb
