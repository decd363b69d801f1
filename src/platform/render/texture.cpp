/*
 * Holds texture pixels as 8-bit RGBA in CPU vectors and converts to and from float colours for
 * callers. The 2D texture reaches its pixels through Pixels(), which paints them again first if
 * DropPixels() released them; taking them to write also forgets the painter. The cube map keeps
 * one plain vector per face. Edits here leave the version alone, so a caller follows them with
 * Apply() for a backend to notice.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "platform/core/log.h"

namespace rb {

namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};

// Rounding to nearest lets a byte survive the trip through ToColor and back: 128 becomes about
// 0.50196, and times 255 that is 128 again, where truncation could land on 127.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

int FixSize(int size, const char* what) {
    if (size >= 1) return size;
    Log::Error(Cat(what, " size ", size, " is below 1; using 1"));
    return 1;
}

// Needs n of at least 1. The remainder takes the sign of i, so Repeat adds n to a negative one: i
// = -1 with n = 4 gives -1, then 3. Clamp gives 0 for the same input.
int WrapIndex(int i, int n, WrapMode mode) {
    if (mode == WrapMode::Clamp) return std::clamp(i, 0, n - 1);
    const int m = i % n;
    return m < 0 ? m + n : m;
}
}  // namespace

Color32 ToColor32(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color ToColor(const Color32& c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

Texture::Texture(int width, int height)
    : width_(width), height_(height), id_(g_nextTextureId.fetch_add(1)) {}

// --- Texture2D ---------------------------------------------------------------

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, Color fill) {
    return std::make_shared<Texture2D>(FixSize(width, "texture"), FixSize(height, "texture"), fill);
}

// Public, so it raises small sizes again for callers that bypass Create(). The count is widened
// before multiplying, which keeps a large texture from overflowing int.
Texture2D::Texture2D(int width, int height, Color fill)
    : Texture(std::max(width, 1), std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * height_, ToColor32(fill)),
      fill_(ToColor32(fill)) {}

bool Texture2D::DropPixels() {
    if (!repaint_) return false;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<Color32>().swap(pixels_);
    dropped_ = true;
    return true;
}

const std::vector<Color32>& Texture2D::Pixels() const {
    if (dropped_) {
        // Cleared before the painter runs, because the painter reaches the pixels through this
        // same function and would otherwise start the repaint again without end.
        dropped_ = false;
        pixels_.assign(static_cast<std::size_t>(width_) * height_, fill_);
        // While this is set the writable Pixels() keeps repaint_. Resetting it then would destroy
        // the function during its own call and leave nothing for the next drop.
        repainting_ = true;
        repaint_(const_cast<Texture2D&>(*this));
        repainting_ = false;
    }
    return pixels_;
}

std::vector<Color32>& Texture2D::Pixels() {
    // Dropped pixels must be painted before the painter is forgotten, so that a single SetPixel
    // changes one pixel of the whole picture.
    std::as_const(*this).Pixels();
    // Changed by hand, the picture is no longer the painter's: it stays on the CPU.
    if (!repainting_) repaint_ = nullptr;
    return pixels_;
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return ToColor(Pixels()[static_cast<std::size_t>(y) * width_ + x]);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Pixels()[static_cast<std::size_t>(y) * width_ + x] = ToColor32(c);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Texel centres lie at half positions, hence the 0.5. With width 4, u = 0.5 gives fx = 1.5, so
    // texels 1 and 2 count equally. At u = 0, x0 is -1, which WrapIndex turns into column 3
    // (Repeat) or 0 (Clamp).
    const float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const std::vector<Color32>& pixels = Pixels();
    auto at = [&](int x, int y) {
        return ToColor(pixels[static_cast<std::size_t>(WrapIndex(y, height_, wrapMode)) * width_ +
                              WrapIndex(x, width_, wrapMode)]);
    };
    auto mix = [](const Color& a, const Color& b, float t) {
        return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                     a.a + (b.a - a.a) * t);
    };
    return mix(mix(at(x0, y0), at(x0 + 1, y0), tx), mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx),
               ty);
}

bool Texture2D::SetPixels(const std::vector<Color>& pixels) {
    std::vector<Color32>& mine = Pixels();
    if (pixels.size() != mine.size()) {
        Log::Error(Cat("texture ", name, ": SetPixels got ", pixels.size(), " pixels, needs ",
                       mine.size()));
        return false;
    }
    std::transform(pixels.begin(), pixels.end(), mine.begin(), ToColor32);
    return true;
}

std::vector<Color> Texture2D::GetPixels() const {
    const std::vector<Color32>& mine = Pixels();
    std::vector<Color> out(mine.size());
    std::transform(mine.begin(), mine.end(), out.begin(), ToColor);
    return out;
}

void Texture2D::Fill(const Color& c) {
    std::vector<Color32>& mine = Pixels();
    std::fill(mine.begin(), mine.end(), ToColor32(c));
}

// --- Cubemap -----------------------------------------------------------------

std::shared_ptr<Cubemap> Cubemap::Create(int size, Color fill) {
    return std::make_shared<Cubemap>(FixSize(size, "cube map"), fill);
}

Cubemap::Cubemap(int size, Color fill) : Texture(std::max(size, 1), std::max(size, 1)) {
    wrapMode = WrapMode::Clamp;
    for (auto& f : faces_) f.assign(static_cast<std::size_t>(width_) * width_, ToColor32(fill));
}

std::shared_ptr<Cubemap> Cubemap::Gradient(int size, Color top, Color horizon, Color bottom) {
    auto cube = Create(size);
    const int n = cube->size();
    for (int f = 0; f < kFaceCount; ++f)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float h = TexelDirection(static_cast<Face>(f), x, y, n).y;
                const Color& far = h >= 0 ? top : bottom;
                // h = 0.25 is already half way from the horizon colour to the far one.
                const float t = std::sqrt(std::abs(h));  // a quick fade off the horizon
                cube->SetPixel(
                    static_cast<Face>(f), x, y,
                    Color(horizon.r + (far.r - horizon.r) * t, horizon.g + (far.g - horizon.g) * t,
                          horizon.b + (far.b - horizon.b) * t, 1));
            }
    return cube;
}

Color Cubemap::GetPixel(Face face, int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, width_ - 1);
    return ToColor(faces_[face][static_cast<std::size_t>(y) * width_ + x]);
}

void Cubemap::SetPixel(Face face, int x, int y, const Color& c) {
    if (face < 0 || face >= kFaceCount || x < 0 || y < 0 || x >= width_ || y >= width_) return;
    faces_[face][static_cast<std::size_t>(y) * width_ + x] = ToColor32(c);
}

// Texel (x, y) of a face, with y counted from the face's top row as GL lays cube faces
// out; (s, t) in -1..1 follow the usual cube-map face table.
Vec3 Cubemap::TexelDirection(Face face, int x, int y, int size) {
    const float s = (x + 0.5f) / size * 2 - 1;
    const float t = (y + 0.5f) / size * 2 - 1;
    Vec3 d;
    switch (face) {
        case PositiveX:
            d = {1, -t, -s};
            break;
        case NegativeX:
            d = {-1, -t, s};
            break;
        case PositiveY:
            d = {s, 1, t};
            break;
        case NegativeY:
            d = {s, -1, -t};
            break;
        case PositiveZ:
            d = {s, -t, 1};
            break;
        default:
            d = {-s, -t, -1};
            break;
    }
    return glm::normalize(d);
}

// Undoes TexelDirection: the largest component picks the face, and dividing the other two by it
// gives s and t in -1..1. The signs must stay matched to the switch there. On a tie x wins over y,
// and y over z.
Color Cubemap::Sample(const Vec3& direction) const {
    const Vec3 a = glm::abs(direction);
    Face face;
    float s, t, m;
    if (a.x >= a.y && a.x >= a.z) {
        m = a.x;
        face = direction.x > 0 ? PositiveX : NegativeX;
        s = direction.x > 0 ? -direction.z : direction.z;
        t = -direction.y;
    } else if (a.y >= a.z) {
        m = a.y;
        face = direction.y > 0 ? PositiveY : NegativeY;
        s = direction.x;
        t = direction.y > 0 ? direction.z : -direction.z;
    } else {
        m = a.z;
        face = direction.z > 0 ? PositiveZ : NegativeZ;
        s = direction.z > 0 ? direction.x : -direction.x;
        t = -direction.y;
    }
    // A zero direction points at no face; it gets the middle of +Z before the divisions by m
    // below.
    if (m <= 0) return GetPixel(PositiveZ, width_ / 2, width_ / 2);
    // With width 4, s / m = 0.5 gives 0.75 * 4 = 3. At exactly 1 the result is 4, one past the
    // end, and GetPixel clamps it to 3.
    const int x = static_cast<int>(std::floor((s / m + 1) * 0.5f * width_));
    const int y = static_cast<int>(std::floor((t / m + 1) * 0.5f * width_));
    return GetPixel(face, x, y);
}

}  // namespace rb
