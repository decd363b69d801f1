#include "platform/audio/audio_mixer.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/limiter.h"

namespace rb {

void AudioMixer::MixAndAdvance(const std::vector<AudioSource*>& sources, std::size_t frames,
                               int outputRate, std::span<float> out, Limiter* limiter) {
    const bool mixing = !out.empty();
    if (mixing) std::fill(out.begin(), out.end(), 0.0f);
    if (AudioListener::pause || frames == 0) return;
    // A copy: nothing here changes the list, but a source stopping must not skip one.
    const std::vector<AudioSource*> list = sources;
    for (AudioSource* s : list) {
        if (!s->isPlaying() || !s->isActiveAndEnabled() || !s->clip) continue;
        const double start = s->position();
        const double step = s->StepFor(outputRate);
        if (mixing && !s->mute) {
            const float gain = std::clamp(s->volume, 0.0f, 1.0f) * AudioListener::Gain(s->group);
            const double end = static_cast<double>(s->clip->samples());
            const std::size_t n = std::min(frames, out.size());
            for (std::size_t i = 0; i < n; ++i) {
                // From the block's start, not summed step by step: the position after
                // the block is then the same with and without a buffer.
                const double p = start + step * static_cast<double>(i);
                if (!s->loop && p >= end) break;
                out[i] += s->clip->SampleAt(p, s->loop) * gain;
            }
        }
        s->MoveTo(start + step * static_cast<double>(frames));
    }
    if (!mixing) return;
    if (limiter) limiter->Process(out, outputRate);
    for (float& v : out) v = std::clamp(v, -1.0f, 1.0f);
}

}  // namespace rb
