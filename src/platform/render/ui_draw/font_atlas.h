#pragma once
// The UI font: DejaVu Sans (regular and bold) rasterized with stb_truetype into one
// 8-bit coverage atlas. Each style and pixel size is baked on first use into the
// shared atlas (Latin-1 plus a few punctuation marks), so all UI text and the plain
// panels (a white patch in the corner) draw from one texture. The version moves when
// glyphs are added; the backend uploads the atlas again then.
//
// The atlas starts at kStartSize square, enough for the faces a screen or two use, and
// doubles up to kMaxSize when a new face does not fit: every face baked so far is
// baked again into the larger atlas (same glyphs, new atlas coordinates) and the
// generation moves, so text laid out before the growth must be laid out again.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace rb::ui {

enum class FontStyle { Regular, Bold };

struct Glyph {
    // Offsets from the pen on the baseline, in the baked size's pixels, y up.
    float x0, y0, x1, y1;
    // Atlas coordinates, 0..1; t grows downward through the atlas rows.
    float s0, t0, s1, t1;
    float advance;
};

// One style at one baked size.
struct FontFace {
    float pixelSize = 0;
    float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
    std::map<std::uint32_t, Glyph> glyphs;
    const Glyph* Find(std::uint32_t codepoint) const;
};

class FontAtlas {
  public:
    static constexpr int kStartSize = 1024;
    static constexpr int kMaxSize = 2048;
    // The sizes faces are baked at; text picks the nearest one at or above its size.
    static constexpr float kBakedSizes[] = {16, 24, 32, 48, 64, 96};

    // Reads the font files now (at start-up, never on the frame path). A file that
    // cannot be read is logged; text in that style then draws nothing.
    explicit FontAtlas(const std::filesystem::path& regular = DefaultPath(FontStyle::Regular),
                       const std::filesystem::path& bold = DefaultPath(FontStyle::Bold));
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    static std::filesystem::path DefaultPath(FontStyle style);
    bool loaded(FontStyle style) const;

    // The face for text of `pixelSize` pixels (baked now if it is new); null when the
    // style's font is missing or the atlas is full.
    const FontFace* Face(FontStyle style, float pixelSize);

    int width() const { return size_; }
    int height() const { return size_; }
    // Coverage, width * height bytes, row 0 first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint64_t version() const { return version_; }
    // Moves each time the atlas grows (every glyph's atlas coordinates change).
    int generation() const { return generation_; }
    // The middle of the white patch: quads without a texture sample it.
    Vec2 whiteUv() const;

  private:
    struct Impl;
    // A fresh, empty atlas of `size` (the white patch painted); false when packing
    // cannot start.
    bool Start(int size);
    // Packs the face's glyphs and writes their quads into `face`; false when full.
    bool Pack(FontFace& face, int style);

    std::unique_ptr<Impl> impl_;
    int size_ = kStartSize;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
    int generation_ = 0;
};

}  // namespace rb::ui
