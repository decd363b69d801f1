#pragma once
// Seeded noise for the terrains made in code: smooth value noise on a hashed lattice
// and sums of octaves of it. Pure functions of (seed, x, z), so a terrain comes out the
// same on every run and every device.

#include <cstdint>

namespace rb {

struct TerrainNoise {
    std::uint32_t seed = 1;

    // Smooth noise in [-1, 1]; one lattice cell per unit.
    float Value(float x, float z) const;
    // Octaves of Value: `octaves` layers, each at twice the frequency and `gain` times
    // the amplitude of the one before. Normalized to [-1, 1]. `scale` is the size in
    // units of the first octave's cells.
    float Fbm(float x, float z, float scale, int octaves = 4, float gain = 0.5f) const;
    // Ridges: 1 - |noise| per octave, sharp crests in [0, 1] (dune and rock shapes).
    float Ridged(float x, float z, float scale, int octaves = 3) const;
    // A hash in [0, 1) of an integer pair, for scattering props.
    float Hash01(int i, int j) const;
};

}  // namespace rb
