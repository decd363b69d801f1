#pragma once
// Lays a UTF-8 string out in a rectangle: lines broken at '\n' and, with word wrap,
// between words where the next word would pass the right edge (a word longer than
// the line is broken between letters); lines aligned as the label says; text that is
// taller than the rectangle overflows it. Positions are screen pixels, y up.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/ui_draw/font_atlas.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace rb::ui {

struct GlyphQuad {
    std::uint32_t codepoint;
    Rect rect;   // on screen
    Vec2 uvMin;  // atlas coordinates of the rectangle's bottom-left corner
    Vec2 uvMax;  // and of its top-right corner
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    std::vector<float> lineWidths;
    float lineHeight = 0;
    Rect bounds;  // of the laid-out lines (ascent to descent)
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(std::string_view text);

TextLayout LayoutText(FontAtlas& atlas, std::string_view utf8, FontStyle style, float pixelSize,
                      const Rect& box, TextAlignment alignment, bool wordWrap);

}  // namespace rb::ui
