#pragma once
// The last stage of the mix: a peak limiter that keeps the sum of everything playing
// under `ceiling`, so sounds that pile up (a crash at full throttle in the wind) get
// quieter for a moment instead of clipping. It takes the gain down at once on a peak
// and lets it back up over `releaseSeconds`; under the ceiling it changes nothing.

#include <span>

namespace rb {

class Limiter {
  public:
    float ceiling = 0.89f;  // -1 dBFS
    float releaseSeconds = 0.15f;

    void Process(std::span<float> samples, int rate);
    float gain() const { return gain_; }

  private:
    float gain_ = 1;
};

}  // namespace rb
