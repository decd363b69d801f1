/*
 * Measures signed distances to simple shapes and turns them into blended pixels. Fill samples a
 * shape once at each pixel's centre, converts the distance to coverage and mixes the colour over
 * the texel already there; Stroke wraps a shape and goes through Fill.
 */
#include "content/art/icon_paint.h"

#include <algorithm>
#include <cmath>

namespace rb::icon {

float Circle(Vec2 p, Vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

// Beside a flat side one term decides: half (0.3, 0.2), round 0.05 and p 0.4 to the right give q =
// (0.15, -0.15), so 0.15 + 0 - 0.05 = 0.1.
float Box(Vec2 p, Vec2 centre, Vec2 half, float round) {
    const Vec2 q = glm::abs(p - centre) - half + Vec2(round);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float half) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // Clamping keeps the nearest point between a and b; a zero-length segment takes t = 0 and
    // becomes a circle round a.
    const float t = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * t) - half;
}

float Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // The distance to the nearest edge, negative when p is on the inner side of all
    // three edges (either winding).
    const Vec2 e[3] = {b - a, c - b, a - c};
    const Vec2 v[3] = {p - a, p - b, p - c};
    const float s = (e[0].x * e[2].y - e[0].y * e[2].x) < 0 ? -1.0f : 1.0f;
    float d = 1e9f;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const Vec2 q =
            v[i] - e[i] * std::clamp(glm::dot(v[i], e[i]) / glm::dot(e[i], e[i]), 0.0f, 1.0f);
        d = std::min(d, glm::dot(q, q));
        if (s * (v[i].x * e[i].y - v[i].y * e[i].x) < 0) inside = false;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

float Ring(Vec2 p, Vec2 centre, float radius, float half) {
    return std::abs(glm::length(p - centre) - radius) - half;
}

// Sizes are at least 1, so Fill and aspect() can divide by the height.
Painter::Painter(Texture2D& texture, int x, int y, int w, int h)
    : texture_(texture), x_(x), y_(y), w_(std::max(w, 1)), h_(std::max(h, 1)) {}

namespace {
// `src` with coverage `k` over `dst`, straight alpha.
Color Over(const Color& src, float k, const Color& dst) {
    const float a = src.a * k;
    const float out = a + dst.a * (1 - a);
    // Both layers are fully transparent here; returning early avoids dividing by zero in mix.
    if (out <= 0) return {src.r, src.g, src.b, 0};
    auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / out; };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), out};
}
}  // namespace

void Painter::Fill(const Shape& shape, const Color& colour) {
    const float px = 1.0f / static_cast<float>(h_);
    for (int j = 0; j < h_; ++j)
        for (int i = 0; i < w_; ++i) {
            const Vec2 p((static_cast<float>(i) + 0.5f) * px, (static_cast<float>(j) + 0.5f) * px);
            // Coverage is 0.5 on the edge and reaches 1 or 0 half a pixel to either side; a
            // quarter pixel outside gives 0.25.
            const float k = std::clamp(0.5f - shape(p) / px, 0.0f, 1.0f);
            if (k <= 0) continue;
            texture_.SetPixel(x_ + i, y_ + j, Over(colour, k, texture_.GetPixel(x_ + i, y_ + j)));
        }
}

void Painter::Stroke(const Shape& shape, float half, const Color& colour) {
    Fill([&](Vec2 p) { return std::abs(shape(p)) - half; }, colour);
}

}  // namespace rb::icon
