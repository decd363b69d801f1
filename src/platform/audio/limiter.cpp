/*
 * Scales samples in place, one at a time; gain_ lasts between calls, so a recovery carries on into
 * the next block.
 */
#include "platform/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace rb {

void Limiter::Process(std::span<float> samples, int rate) {
    if (rate < 1 || !(ceiling > 0)) return;
    // Without new peaks, about 63% of the missing gain returns within releaseSeconds.
    const float release =
        1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 1e-3f) * static_cast<float>(rate)));
    for (float& v : samples) {
        const float level = std::fabs(v);
        gain_ += (1.0f - gain_) * release;
        if (level * gain_ > ceiling) gain_ = ceiling / level;
        v *= gain_;
    }
}

}  // namespace rb
