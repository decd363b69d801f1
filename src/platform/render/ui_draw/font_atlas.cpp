/*
 * Bakes glyphs from two font files into one square coverage image and records where each landed.
 * The constructor loads the fonts and starts an empty atlas; Face() picks a baked size, returns
 * the cached face or packs a new one, and on lack of room restarts at double the size and packs
 * the earlier faces again. The pack context, the pixel buffer and size_ belong together, so
 * Start() replaces all three at once.
 */
#include "platform/render/ui_draw/font_atlas.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"

namespace rb::ui {

namespace {
// The top rows hold the white patch; glyphs are packed below them.
constexpr int kReservedRows = 4;

// 95 ASCII, 96 Latin-1 and 10 further characters make 201 glyphs per face. The '?' among them is
// what text layout falls back on for a character not listed here.
std::vector<int> Codepoints() {
    std::vector<int> cps;
    for (int c = 32; c < 127; ++c) cps.push_back(c);
    for (int c = 160; c < 256; ++c) cps.push_back(c);
    for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122})
        cps.push_back(c);
    return cps;
}

// A file that cannot be opened and an empty one both give an empty vector, which the constructor
// treats as a missing font.
std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

const Glyph* FontFace::Find(std::uint32_t codepoint) const {
    auto it = glyphs.find(codepoint);
    return it == glyphs.end() ? nullptr : &it->second;
}

struct FontAtlas::Impl {
    struct Font {
        // info points into these bytes, so they must stay in place and unchanged as long as the
        // font is used.
        std::vector<unsigned char> data;
        stbtt_fontinfo info{};
        bool ok = false;
    };
    Font fonts[2];
    stbtt_pack_context pack{};
    bool packing = false;
    bool full = false;
    // Held by pointer, so a face handed out by Face() stays where it is as the map grows.
    std::map<std::pair<int, int>, std::unique_ptr<FontFace>> faces;  // (style, size index)
    std::vector<std::pair<int, int>> baked;                          // the faces' keys, in order
};

FontAtlas::FontAtlas(const std::filesystem::path& regular, const std::filesystem::path& bold)
    : impl_(std::make_unique<Impl>()) {
    const std::filesystem::path paths[2] = {regular, bold};
    for (int i = 0; i < 2; ++i) {
        Impl::Font& f = impl_->fonts[i];
        f.data = ReadFile(paths[i]);
        f.ok = !f.data.empty() && stbtt_InitFont(&f.info, f.data.data(),
                                                 stbtt_GetFontOffsetForIndex(f.data.data(), 0));
        if (!f.ok)
            Log::Error(Cat("cannot read the UI font ", paths[i].string(),
                           " (Debian package fonts-dejavu-core); its text will not show"));
    }
    Start(kStartSize);
}

FontAtlas::~FontAtlas() {
    if (impl_->packing) stbtt_PackEnd(&impl_->pack);
}

bool FontAtlas::Start(int size) {
    // The context writes through a pointer into pixels_, so the old one is ended before the buffer
    // is replaced.
    if (impl_->packing) stbtt_PackEnd(&impl_->pack);
    size_ = size;
    pixels_.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    std::fill(pixels_.begin(), pixels_.begin() + static_cast<std::ptrdiff_t>(size) * kReservedRows,
              255);
    // The packer sees just the area below the white rows: at size 1024 it starts 4096 bytes in and
    // is 1020 rows high, with the full row as its stride. One pixel of padding keeps neighbouring
    // glyphs from bleeding into each other when filtered.
    impl_->packing = stbtt_PackBegin(&impl_->pack, pixels_.data() + size * kReservedRows, size,
                                     size - kReservedRows, size, 1, nullptr) != 0;
    if (impl_->packing) stbtt_PackSetOversampling(&impl_->pack, 1, 1);
    return impl_->packing;
}

bool FontAtlas::Pack(FontFace& face, int style) {
    Impl::Font& font = impl_->fonts[style];
    std::vector<int> cps = Codepoints();
    std::vector<stbtt_packedchar> chars(cps.size());
    stbtt_pack_range range{};
    range.font_size = face.pixelSize;
    range.array_of_unicode_codepoints = cps.data();
    range.num_chars = static_cast<int>(cps.size());
    range.chardata_for_range = chars.data();
    // Zero means that some glyph found no room. Returning here leaves the face's earlier glyphs
    // and metrics untouched.
    if (!stbtt_PackFontRanges(&impl_->pack, font.data.data(), 0, &range, 1)) return false;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&font.info, face.pixelSize);
    face.ascent = ascent * scale;
    face.descent = descent * scale;
    face.lineGap = gap * scale;
    face.glyphs.clear();
    for (std::size_t i = 0; i < cps.size(); ++i) {
        float x = 0, y = 0;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(chars.data(), size_, size_ - kReservedRows, static_cast<int>(i), &x, &y,
                            &q, 0);
        // Atlas t was measured over the packed area; shift it below the reserved rows.
        const float toAtlas = static_cast<float>(size_ - kReservedRows) / static_cast<float>(size_);
        const float offset = static_cast<float>(kReservedRows) / static_cast<float>(size_);
        // stb_truetype measures y downward from the baseline; negating and swapping y0 and y1
        // turns that to y up. x started at 0, so after the call it holds the advance. For t, 0.5
        // at size 1024 becomes 510/1024 + 4/1024 = 514/1024.
        Glyph g{
            q.x0, -q.y1, q.x1, -q.y0, q.s0, q.t0 * toAtlas + offset, q.s1, q.t1 * toAtlas + offset,
            x};
        face.glyphs.emplace(static_cast<std::uint32_t>(cps[i]), g);
    }
    return true;
}

std::filesystem::path FontAtlas::DefaultPath(FontStyle style) {
    const std::filesystem::path dir = "/usr/share/fonts/truetype/dejavu";
    return dir / (style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

bool FontAtlas::loaded(FontStyle style) const {
    return impl_->fonts[static_cast<int>(style)].ok;
}

// The centre of texel (1, 1), inside the white rows with white neighbours on every side. It
// depends on size_, so it moves when the atlas grows.
Vec2 FontAtlas::whiteUv() const {
    return {1.5f / static_cast<float>(size_), 1.5f / static_cast<float>(size_)};
}

const FontFace* FontAtlas::Face(FontStyle style, float pixelSize) {
    const int s = static_cast<int>(style);
    Impl::Font& font = impl_->fonts[s];
    if (!font.ok) return nullptr;
    // The smallest baked size that is not much smaller than the text (a little
    // shrinking looks sharper than enlarging).
    int index = static_cast<int>(std::size(kBakedSizes)) - 1;
    // Text of 26 pixels asks for at least 23.4 and gets 24; 27 asks for 24.3 and gets 32. Beyond
    // the last size the index stays at 96 and the text is enlarged.
    for (int i = 0; i < static_cast<int>(std::size(kBakedSizes)); ++i)
        if (kBakedSizes[i] >= pixelSize * 0.9f) {
            index = i;
            break;
        }
    auto key = std::make_pair(s, index);
    // Looked up before the full check, so faces already baked keep working once the atlas is full.
    if (auto it = impl_->faces.find(key); it != impl_->faces.end()) return it->second.get();
    if (!impl_->packing || impl_->full) return nullptr;

    auto face = std::make_unique<FontFace>();
    face->pixelSize = kBakedSizes[index];
    // Full at this size: start a larger atlas and bake every face into it again.
    while (!Pack(*face, s)) {
        bool grown = size_ < kMaxSize && Start(size_ * 2);
        // Packing a face again refills the same FontFace object, so pointers to faces stay valid,
        // but its glyph map is rebuilt and Glyph pointers from Find() do not.
        for (const auto& k : impl_->baked) grown = grown && Pack(*impl_->faces[k], k.first);
        if (!grown) {
            // Some glyphs may have landed; the face is unusable either way.
            impl_->full = true;
            Log::Error(Cat("the UI font atlas is full; text of ", face->pixelSize,
                           " pixels will not show"));
            return nullptr;
        }
        ++generation_;
    }
    ++version_;
    // Recorded after the packing succeeded, so the loop above meets just faces that are in the
    // map.
    impl_->baked.push_back(key);
    return impl_->faces.emplace(key, std::move(face)).first->second.get();
}

}  // namespace rb::ui
