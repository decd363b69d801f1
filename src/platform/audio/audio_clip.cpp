/*
 * Validates and builds shared read-only clips, and reads them at fractional positions by blending
 * neighbouring samples.
 */
#include "platform/audio/audio_clip.h"

#include <cmath>

#include "platform/core/log.h"

namespace rb {

AudioClipPtr AudioClip::Create(std::string name, int frequency, std::vector<float> samples) {
    // Callers must expect null for a rate below 1.
    if (frequency < 1) {
        Log::Error(Cat("audio clip ", name, ": sample rate ", frequency, " is not a rate"));
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), frequency, std::move(samples));
}

float AudioClip::SampleAt(double position, bool loop) const {
    const std::size_t n = data_.size();
    // The negated test also rejects NaN, which cannot be converted to an index.
    if (n == 0 || !(position >= 0)) return 0;
    // With 4 samples, position 5.5 wraps to 1.5, halfway between samples 1 and 2.
    if (loop) position = std::fmod(position, static_cast<double>(n));
    const auto i = static_cast<std::size_t>(position);
    if (i >= n) return 0;
    const float frac = static_cast<float>(position - static_cast<double>(i));
    const float a = data_[i];
    // The last sample leads back to the first in a loop, and into silence otherwise.
    const float b = i + 1 < n ? data_[i + 1] : (loop ? data_[0] : 0.0f);
    return a + (b - a) * frac;
}

}  // namespace rb
