/*
 * Synthesizes mono sound into a buffer of fixed length. Tone(), Sweep() and Noise() add into what
 * is already there, so layers mix and their order hardly matters, each shaped by the fade that
 * Gain() computes. Limit() belongs after the last layer, since it measures the finished sum, and
 * Build() makes the clip.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rb::synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// One period of each wave over phase 0..1.
float WaveAt(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * p));
        case Wave::Triangle:
            return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Square:
            return p < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw:
            return static_cast<float>(2 * p - 1);
    }
    return 0;
}

}  // namespace

float NoteFrequency(int note) {
    // Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 Hz.
    return static_cast<float>(440.0 * std::pow(2.0, (note - 69) / 12.0));
}

ClipBuilder::ClipBuilder(float seconds, int sampleRate) : rate_(std::max(sampleRate, 1)) {
    data_.assign(static_cast<std::size_t>(std::max(seconds, 0.0f) * rate_ + 0.5f), 0.0f);
}

std::size_t ClipBuilder::Index(float seconds) const {
    return static_cast<std::size_t>(std::max(seconds, 0.0f) * rate_ + 0.5f);
}

// Level of sample `i` in a sound of `count` samples from `first`: up over the attack, down over
// the release. `i` must not be below `first`, as the subtraction is unsigned.
float ClipBuilder::Gain(std::size_t i, std::size_t first, std::size_t count, Envelope e) const {
    const double t = static_cast<double>(i - first) / rate_;
    const double length = static_cast<double>(count) / rate_;
    double attack = std::max(e.attack, 0.0f), release = std::max(e.release, 0.0f);
    if (attack + release > length && attack + release > 0) {
        // Fades too long for the sound shrink in proportion: 0.2 s each way in a 0.1 s sound
        // become 0.05 s each.
        const double k = length / (attack + release);
        attack *= k;
        release *= k;
    }
    double g = 1;
    if (attack > 0 && t < attack) g = t / attack;
    if (release > 0 && t > length - release) g = std::min(g, (length - t) / release);
    return static_cast<float>(std::max(g, 0.0));
}

ClipBuilder& ClipBuilder::Tone(float start, float duration, float frequency, float volume,
                               Wave wave, Envelope envelope) {
    return Sweep(start, duration, frequency, frequency, volume, wave, envelope);
}

ClipBuilder& ClipBuilder::Sweep(float start, float duration, float from, float to, float volume,
                                Wave wave, Envelope envelope) {
    const std::size_t first = Index(start);
    const std::size_t count = Index(duration);
    // The ratio and its power need frequencies above zero; otherwise nothing is added.
    if (count == 0 || from <= 0 || to <= 0) return *this;
    const double ratio = static_cast<double>(to) / from;
    double phase = 0;
    for (std::size_t k = 0; k < count && first + k < data_.size(); ++k) {
        // Pitch moves by equal ratios, not equal hertz: from 200 to 800 Hz it passes 400 halfway.
        const double f = ratio == 1 ? from : from * std::pow(ratio, static_cast<double>(k) / count);
        data_[first + k] += WaveAt(wave, phase) * volume * Gain(first + k, first, count, envelope);
        // Summed step by step, so the wave stays continuous while its frequency changes.
        phase += f / rate_;
    }
    return *this;
}

ClipBuilder& ClipBuilder::Noise(float start, float duration, float volume, float brightness,
                                std::uint32_t seed, Envelope envelope) {
    const std::size_t first = Index(start);
    const std::size_t count = Index(duration);
    const float a = std::clamp(brightness, 0.01f, 1.0f);
    // Xorshift never leaves zero, so a zero seed would give a constant instead of noise.
    std::uint32_t state = seed ? seed : 1u;
    float low = 0;
    for (std::size_t k = 0; k < count && first + k < data_.size(); ++k) {
        // xorshift32: tiny, and the same on every machine.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        // A one-pole low-pass: `a` of 1 passes the noise unchanged, and smaller values make it
        // duller and quieter.
        low += a * (white - low);
        data_[first + k] += low * volume * Gain(first + k, first, count, envelope);
    }
    return *this;
}

ClipBuilder& ClipBuilder::Limit(float peak) {
    float loudest = 0;
    for (float v : data_) loudest = std::max(loudest, std::abs(v));
    // Only ever turns down: a loudest sample of 1.6 with a peak of 0.8 halves everything, while
    // quieter sound is left alone.
    if (loudest > peak && loudest > 0)
        for (float& v : data_) v *= peak / loudest;
    return *this;
}

AudioClipPtr ClipBuilder::Build(std::string name) const {
    // data_ is copied, so the builder can still be used afterwards.
    return AudioClip::Create(std::move(name), rate_, data_);
}

}  // namespace rb::synth
