#include "content/gameplay/hud/hud_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/math.h"

namespace rb {

namespace {

// Shapes in the unit square, y up (row 0 of a texture is its bottom row).
using Shape = std::function<bool(float x, float y)>;

bool InRoundRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool InCircle(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Within `half` of the segment a-b (a capsule).
bool NearSegment(float x, float y, float ax, float ay, float bx, float by, float half) {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float px = ax + t * dx - x, py = ay + t * dy - y;
    return px * px + py * py <= half * half;
}

// Renders a shape white with 4x4 samples a pixel, so its edges are smooth.
TextureHandle Render(int size, const Shape& inside, const char* name) {
    size = std::max(size, 8);
    auto texture = Texture2D::Create(size, size, Color(1, 1, 1, 0));
    texture->name = name;
    texture->wrapMode = WrapMode::Clamp;
    constexpr int kSamples = 4;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (static_cast<float>(px) + (sx + 0.5f) / kSamples) / size;
                    const float y = (static_cast<float>(py) + (sy + 0.5f) / kSamples) / size;
                    hits += inside(x, y) ? 1 : 0;
                }
            if (hits > 0)
                texture->SetPixel(px, py,
                                  Color(1, 1, 1, static_cast<float>(hits) / (kSamples * kSamples)));
        }
    texture->Apply();
    return texture;
}

}  // namespace

TextureHandle FuelCanIcon(int size) {
    return Render(
        size,
        [](float x, float y) {
            // The body, with the top corner on the spout's side cut away.
            const bool body = InRoundRect(x, y, 0.16f, 0.05f, 0.76f, 0.74f, 0.07f) &&
                              (x - 0.62f) + (y - 0.74f) <= 0;
            // The handle: a bar over the body with a hole for the fingers.
            const bool handle = InRoundRect(x, y, 0.18f, 0.70f, 0.54f, 0.92f, 0.06f) &&
                                !InRoundRect(x, y, 0.26f, 0.76f, 0.46f, 0.86f, 0.03f);
            // The spout leaning out from the cut corner, with its cap.
            const bool spout = NearSegment(x, y, 0.64f, 0.62f, 0.82f, 0.84f, 0.055f) ||
                               NearSegment(x, y, 0.76f, 0.90f, 0.88f, 0.78f, 0.04f);
            // The cross pressed into the side shows as a gap.
            const bool cross = NearSegment(x, y, 0.27f, 0.15f, 0.63f, 0.56f, 0.035f) ||
                               NearSegment(x, y, 0.27f, 0.56f, 0.63f, 0.15f, 0.035f);
            return (body && !cross) || handle || spout;
        },
        "FuelCanIcon");
}

TextureHandle WrenchIcon(int size) {
    return Render(
        size,
        [](float x, float y) {
            // The shaft from the ring end (bottom left) to the jaw (top right).
            const bool shaft = NearSegment(x, y, 0.24f, 0.24f, 0.70f, 0.70f, 0.075f);
            // The jaw: a disc with a slot opening away from the shaft.
            const float jx = 0.72f, jy = 0.72f;
            const bool head = InCircle(x, y, jx, jy, 0.2f);
            const bool slot =
                NearSegment(x, y, jx - 0.02f, jy - 0.02f, jx + 0.3f, jy + 0.3f, 0.075f);
            // The ring end with its hole.
            const bool ring =
                InCircle(x, y, 0.22f, 0.22f, 0.15f) && !InCircle(x, y, 0.22f, 0.22f, 0.065f);
            return ((shaft || head) && !slot && !InCircle(x, y, 0.22f, 0.22f, 0.065f)) || ring;
        },
        "WrenchIcon");
}

}  // namespace rb
