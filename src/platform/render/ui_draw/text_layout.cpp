/*
 * Turns UTF-8 text into positioned glyph quads for a box. The text is decoded to code points, cut
 * into lines at newlines and, if asked, at the box width, and then each line is placed by the
 * alignment with y pointing up. Widths are measured and glyphs placed with the same fallback and
 * scale, so the two passes agree. The quads carry atlas coordinates of the moment and go stale
 * when the atlas generation moves.
 */
#include "platform/render/ui_draw/text_layout.h"

#include <algorithm>

namespace rb::ui {

// The lead byte tells how many continuation bytes follow, each adding six bits: C3 A9 starts with
// 3, then 3 * 64 + 0x29 gives 0xE9. The result has at most one entry per byte, so the reservation
// is enough.
std::vector<std::uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= s.size()) {
                ok = false;
                break;
            }
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            // Skips one byte, not the whole sequence, so a valid character right after a broken
            // lead byte is still read. A cut-off E2 82 therefore gives two replacement marks.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

namespace {

struct Line {
    std::size_t begin, end;  // into the code points, end exclusive
    float width;
};

// Null when the face lacks '?' too; such a character then takes no width and draws nothing.
const Glyph* GlyphFor(const FontFace& face, std::uint32_t cp) {
    if (const Glyph* g = face.Find(cp)) return g;
    return face.Find('?');
}

}  // namespace

TextLayout LayoutText(FontAtlas& atlas, std::string_view utf8, FontStyle style, float pixelSize,
                      const Rect& box, TextAlignment alignment, bool wordWrap) {
    TextLayout out;
    const FontFace* face = atlas.Face(style, pixelSize);
    if (!face || pixelSize <= 0) return out;
    // Glyphs are stored at the baked size: 26-pixel text drawn from the 24-pixel face scales by
    // about 1.083.
    const float k = pixelSize / face->pixelSize;
    const std::vector<std::uint32_t> cps = DecodeUtf8(utf8);
    auto advance = [&](std::uint32_t cp) {
        const Glyph* g = GlyphFor(*face, cp);
        return g ? g->advance * k : 0.0f;
    };

    // Break into lines.
    std::vector<Line> lines;
    const bool wrap = wordWrap && box.width > 0;
    std::size_t lineStart = 0;
    float width = 0;
    std::size_t lastSpace = SIZE_MAX;  // index of the last space on this line
    float widthAtSpace = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const std::uint32_t cp = cps[i];
        if (cp == '\n') {
            lines.push_back({lineStart, i, width});
            lineStart = i + 1;
            width = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        const float a = advance(cp);
        // With 15 units per character and a box of 100, "aaa bbb" overflows at the last b (90 +
        // 15). The line ends at the space with width 45, and the next starts with the 30 of "bb".
        // Spaces may hang over the edge, and a character wider than the box stays on a line of its
        // own instead of leaving an empty one before it.
        if (wrap && cp != ' ' && width + a > box.width && i > lineStart) {
            if (lastSpace != SIZE_MAX && lastSpace >= lineStart) {
                // Back to the last space: the word moves to the next line.
                lines.push_back({lineStart, lastSpace, widthAtSpace});
                lineStart = lastSpace + 1;
                width = 0;
                for (std::size_t j = lineStart; j < i; ++j) width += advance(cps[j]);
            } else {
                lines.push_back({lineStart, i, width});
                lineStart = i;
                width = 0;
            }
            lastSpace = SIZE_MAX;
        }
        if (cp == ' ') {
            lastSpace = i;
            // Taken before the space is added, so a line broken here does not count it.
            widthAtSpace = width;
        }
        width += a;
    }
    // Pushed even when empty, so empty text has one line and a final newline opens another.
    lines.push_back({lineStart, cps.size(), width});
    // Spaces at the end of a line take no room in its alignment.
    for (Line& l : lines)
        while (l.end > l.begin && cps[l.end - 1] == ' ') {
            --l.end;
            l.width -= advance(' ');
        }

    // descent is negative, so subtracting it adds height. The gap lies between lines and the total
    // leaves out the last one: ascent 20, descent -5 and gap 2 give a line height of 27 and a
    // total of 52 for two lines.
    out.lineHeight = (face->ascent - face->descent + face->lineGap) * k;
    const float total = out.lineHeight * static_cast<float>(lines.size()) - face->lineGap * k;
    float top;
    switch (alignment) {
        case TextAlignment::UpperLeft:
        case TextAlignment::UpperCenter:
        case TextAlignment::UpperRight:
            top = box.yMax();
            break;
        case TextAlignment::LowerLeft:
        case TextAlignment::LowerCenter:
        case TextAlignment::LowerRight:
            top = box.yMin() + total;
            break;
        default:
            top = box.center().y + total * 0.5f;
            break;
    }
    // Relies on TextAlignment listing left, centre and right in that order within each row.
    const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    float minX = box.center().x, maxX = minX;
    float baseline = top - face->ascent * k;
    for (const Line& l : lines) {
        float x = column == 0   ? box.xMin()
                  : column == 1 ? box.center().x - l.width * 0.5f
                                : box.xMax() - l.width;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x + l.width);
        out.lineWidths.push_back(l.width);
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const Glyph* g = GlyphFor(*face, cps[i]);
            if (!g) continue;
            // A glyph without area, such as a space, makes no quad but still moves the pen below.
            if (g->x1 > g->x0 && g->y1 > g->y0) {
                GlyphQuad q;
                q.codepoint = cps[i];
                q.rect = Rect::MinMax({x + g->x0 * k, baseline + g->y0 * k},
                                      {x + g->x1 * k, baseline + g->y1 * k});
                // t grows downward in the atlas while y grows upward here, so the bottom of the
                // rectangle takes t1.
                q.uvMin = {g->s0, g->t1};
                q.uvMax = {g->s1, g->t0};
                out.quads.push_back(q);
            }
            x += g->advance * k;
        }
        baseline -= out.lineHeight;
    }
    out.bounds = Rect::MinMax({minX, top - total}, {maxX, top});
    return out;
}

}  // namespace rb::ui
