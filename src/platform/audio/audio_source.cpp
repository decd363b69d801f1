/*
 * Keeps each source's playing flag and its position in clip samples, along with a list of the
 * sources that exist. OnCreate() and OnDestroy() maintain that list, and the mixer walks it for
 * each block: it asks StepFor() how many clip samples one output sample covers, then hands the
 * block's end to MoveTo().
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace rb {

namespace {
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> sources;
    return sources;
}
}  // namespace

float AudioListener::Gain(AudioGroup group) {
    const float own = group == AudioGroup::Music ? musicVolume : effectsVolume;
    return std::clamp(volume, 0.0f, 1.0f) * std::clamp(own, 0.0f, 1.0f);
}

const std::vector<AudioSource*>& AudioSource::All() {
    return Registry();
}

void AudioSource::OnCreate() {
    Registry().push_back(this);
}

void AudioSource::OnDestroy() {
    std::erase(Registry(), this);
}

void AudioSource::OnActivate() {
    if (playOnAwake) Play();
}

void AudioSource::OnDeactivate() {
    Stop();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning(Cat("audio source on ", gameObject().name, " is inactive and cannot play"));
        return;
    }
    if (!clip) {
        Log::Warning(Cat("audio source on ", gameObject().name, " has no clip to play"));
        playing_ = false;
        position_ = 0;
        return;
    }
    playing_ = true;
    position_ = 0;
}

void AudioSource::Stop() {
    playing_ = false;
    position_ = 0;
}

float AudioSource::time() const {
    if (!clip) return 0;
    return static_cast<float>(position_ / clip->frequency());
}

void AudioSource::SetTime(float seconds) {
    if (!clip) return;
    const double max = static_cast<double>(clip->samples());
    // The end itself is allowed: a one-shot set there stops at the next MoveTo(), while a loop
    // wraps to 0.
    position_ = std::clamp(static_cast<double>(seconds) * clip->frequency(), 0.0, max);
}

double AudioSource::StepFor(int outputRate) const {
    if (!clip || outputRate < 1) return 0;
    // A 44100 Hz clip at pitch 1 on a 22050 Hz output moves 2 clip samples per output sample.
    return static_cast<double>(std::max(pitch, 0.0f)) * clip->frequency() / outputRate;
}

void AudioSource::MoveTo(double position) {
    const double n = clip ? static_cast<double>(clip->samples()) : 0;
    if (position < n) {
        position_ = position;
    } else if (loop && n > 0) {
        // The overshoot is kept, so a 100-sample loop moved to 250 goes on from 50 and stays in
        // time.
        position_ = std::fmod(position, n);
    } else {
        Stop();
    }
}

}  // namespace rb
