#pragma once
// Mixes the playing sources into one block of output and moves them on by it. The
// silent backend passes no buffer: the sources then move on exactly as far, so a run
// without a sound device keeps the same source state as one with it.

#include <cstddef>
#include <span>
#include <vector>

namespace rb {

class AudioSource;
class Limiter;

class AudioMixer {
  public:
    // Adds `frames` output samples at `outputRate` of every playing source to `out`
    // (when it is not empty; it must then hold `frames` samples, which are overwritten),
    // scaled by its volume and AudioListener's gain for its group and clamped to -1..1,
    // then moves each source on by that block. Nothing moves while AudioListener's pause is set;
    // `out` is silent then. A `limiter` takes the sum's peaks down before the clamp.
    static void MixAndAdvance(const std::vector<AudioSource*>& sources, std::size_t frames,
                              int outputRate, std::span<float> out, Limiter* limiter = nullptr);
};

}  // namespace rb
