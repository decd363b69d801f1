#pragma once
// The game's random source: one seeded generator, so a headless run with the same
// seed is reproducible.

#include <cstdint>
#include <random>

namespace rb {

class Random {
  public:
    static void Seed(std::uint64_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();
    static std::mt19937_64& Generator();
};

}  // namespace rb
