/*
 * Computes 2D gradient noise by blending the slopes of the four lattice corners around a point.
 * The corners are hashed through a permutation table built once from a constant seed, so the
 * result depends only on x and y and repeats every 256 units along each axis.
 */
#include "controls/drone/perlin_noise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace rb {

namespace {

// A fixed shuffle of 0..255, doubled so lattice lookups never wrap.
const std::array<std::uint8_t, 512>& Permutation() {
    static const std::array<std::uint8_t, 512> table = [] {
        std::array<std::uint8_t, 256> p{};
        for (int i = 0; i < 256; ++i) p[i] = static_cast<std::uint8_t>(i);
        std::uint32_t state = 0x9E3779B9u;
        for (int i = 255; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            // The modulo keeps j in 0..i, as the shuffle needs; the shift drops the low bits,
            // which are the least random in this kind of generator.
            const int j = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(i + 1));
            std::swap(p[i], p[j]);
        }
        std::array<std::uint8_t, 512> out{};
        for (int i = 0; i < 512; ++i) out[i] = p[i & 255];
        return out;
    }();
    return table;
}

// Slope is zero at 0 and 1, so neighbouring cells join without a crease.
float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float PerlinNoise(float x, float y) {
    const auto& p = Permutation();
    const float fx = std::floor(x), fy = std::floor(y);
    // Floor and the mask also suit negatives: x = -0.25 gives cell -1, masked to 255, with dx
    // 0.75.
    const int xi = static_cast<int>(static_cast<std::int64_t>(fx) & 255);
    const int yi = static_cast<int>(static_cast<std::int64_t>(fy) & 255);
    const float dx = x - fx, dy = y - fy;
    const float u = Fade(dx), v = Fade(dy);
    const int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
    const int ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    const float x1 = Gradient(aa, dx, dy) + (Gradient(ba, dx - 1, dy) - Gradient(aa, dx, dy)) * u;
    const float x2 =
        Gradient(ab, dx, dy - 1) + (Gradient(bb, dx - 1, dy - 1) - Gradient(ab, dx, dy - 1)) * u;
    // At whole coordinates the offsets and weights are 0, so n is 0 and the result 0.5.
    const float n = x1 + (x2 - x1) * v;  // about -1..1
    const float out = (n + 1) * 0.5f;
    return out < 0 ? 0 : (out > 1 ? 1 : out);
}

}  // namespace rb
