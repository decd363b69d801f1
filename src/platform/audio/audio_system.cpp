/*
 * Turns each frame's unscaled time into a whole number of output samples and has the mixer move
 * the sources on by that many. A block is filled only when the backend or a recording wants
 * samples; otherwise the mixer gets an empty span.
 */
#include "platform/audio/audio_system.h"

#include <cmath>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"

namespace rb {

namespace {
AudioSystem* g_current = nullptr;
}

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine),
      backend_(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {
    // Remembered so that Current() can go back to it when this system is destroyed.
    previous_ = g_current;
    g_current = this;
    engine_.AddSystem(this);
}

AudioSystem::~AudioSystem() {
    engine_.RemoveSystem(this);
    if (g_current == this) g_current = previous_;
}

AudioSystem* AudioSystem::Current() {
    return g_current;
}

void AudioSystem::Render() {
    Advance(engine_.time().unscaledDeltaTime);
}

void AudioSystem::Advance(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0)) return;
    const double exact = seconds * backend_->sampleRate() + carry_;
    const double whole = std::floor(exact);
    // At 44100 Hz a frame of 1/144 s is 306.25 samples: 306 are mixed and 0.25 waits for the next
    // frame.
    carry_ = exact - whole;
    const auto frames = static_cast<std::size_t>(whole);
    const bool device = backend_->wantsSamples();
    if (device || recording_) {
        block_.resize(frames);
        AudioMixer::MixAndAdvance(AudioSource::All(), frames, backend_->sampleRate(), block_,
                                  &limiter_);
        if (device) backend_->Submit(block_);
        if (recording_) recording_->insert(recording_->end(), block_.begin(), block_.end());
    } else {
        AudioMixer::MixAndAdvance(AudioSource::All(), frames, backend_->sampleRate(), {});
    }
}

}  // namespace rb
