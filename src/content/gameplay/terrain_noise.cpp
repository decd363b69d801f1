/*
 * Hashes integer lattice points with the seed, blends the four corners around a point into smooth
 * noise, and sums octaves of that into rolling or ridged shapes. Value is the base of both Fbm and
 * Ridged, and Hash01 feeds Value. Nothing is stored between calls, so the order of calls does not
 * matter.
 */
#include "content/gameplay/terrain_noise.h"

#include <cmath>

namespace rb {

namespace {

std::uint32_t Mix(std::uint32_t seed, std::int32_t i, std::int32_t j) {
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(i) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(j) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float Smooth(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

}  // namespace

float TerrainNoise::Hash01(int i, int j) const {
    // Keeps the top 24 bits, which a float holds exactly, so the largest result stays below 1
    // instead of rounding up to it.
    return static_cast<float>(Mix(seed, i, j) >> 8) * (1.0f / 16777216.0f);
}

float TerrainNoise::Value(float x, float z) const {
    // Floor, not truncation, keeps cells continuous below zero: x = -0.25 lies in cell -1 at
    // fraction 0.75.
    const float fx = std::floor(x), fz = std::floor(z);
    const int i = static_cast<int>(fx), j = static_cast<int>(fz);
    const float tx = Smooth(x - fx), tz = Smooth(z - fz);
    const float a = Hash01(i, j), b = Hash01(i + 1, j);
    const float c = Hash01(i, j + 1), d = Hash01(i + 1, j + 1);
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return (top + (bottom - top) * tz) * 2.0f - 1.0f;
}

float TerrainNoise::Fbm(float x, float z, float scale, int octaves, float gain) const {
    float sum = 0, amplitude = 1, norm = 0, frequency = 1.0f / scale;
    for (int o = 0; o < octaves; ++o) {
        // Each octave is shifted so the lattices do not line up.
        sum += amplitude * Value(x * frequency + 17.3f * o, z * frequency - 31.7f * o);
        norm += amplitude;
        amplitude *= gain;
        frequency *= 2;
    }
    // Dividing by the summed amplitudes keeps the range whatever the octave count; no octaves
    // gives 0.
    return norm > 0 ? sum / norm : 0;
}

float TerrainNoise::Ridged(float x, float z, float scale, int octaves) const {
    float sum = 0, amplitude = 1, norm = 0, frequency = 1.0f / scale;
    for (int o = 0; o < octaves; ++o) {
        // Peaks at 1 where the noise crosses zero; squaring narrows the crest.
        const float n = 1.0f - std::fabs(Value(x * frequency + 5.1f * o, z * frequency + 9.7f * o));
        sum += amplitude * n * n;
        norm += amplitude;
        amplitude *= 0.5f;
        frequency *= 2;
    }
    return norm > 0 ? sum / norm : 0;
}

}  // namespace rb
