#pragma once
// A small synthesizer for the game's sounds, so the game needs no sound files:
// notes of simple waves with an attack-release envelope, pitch sweeps, and filtered
// noise, summed into a clip. Everything is computed from its arguments alone (noise
// from its own seed, never the game's random source), so the same call always gives
// the same samples.
//
//   AudioClipPtr blip = synth::ClipBuilder(0.2f)
//                           .Tone(0, 0.15f, 880, 0.5f, synth::Wave::Square, {0.005f, 0.1f})
//                           .Build("blip");

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace rb::synth {

inline constexpr int kSampleRate = 22050;

enum class Wave { Sine, Triangle, Square, Saw };

// Linear fade-in over `attack` seconds and fade-out over the last `release` seconds
// of a note (shortened to fit notes shorter than both).
struct Envelope {
    float attack = 0.005f;
    float release = 0.05f;
};

// The frequency of a note on the usual numbering, 69 being A at 440 Hz.
float NoteFrequency(int note);

class ClipBuilder {
  public:
    explicit ClipBuilder(float seconds, int sampleRate = kSampleRate);

    // A note of a steady frequency. Parts outside the clip are cut off.
    ClipBuilder& Tone(float start, float duration, float frequency, float volume, Wave wave,
                      Envelope envelope = {});
    // A note whose frequency glides from `from` to `to` (exponentially, as the ear
    // hears a glide).
    ClipBuilder& Sweep(float start, float duration, float from, float to, float volume, Wave wave,
                       Envelope envelope = {});
    // White noise through a one-pole low-pass; `brightness` 0..1 from dull to hiss.
    ClipBuilder& Noise(float start, float duration, float volume, float brightness,
                       std::uint32_t seed, Envelope envelope = {});
    // Scales the whole clip so its loudest sample is `peak`, if it is louder.
    ClipBuilder& Limit(float peak = 0.95f);

    std::size_t samples() const { return data_.size(); }
    AudioClipPtr Build(std::string name) const;

  private:
    float Gain(std::size_t i, std::size_t first, std::size_t count, Envelope e) const;
    std::size_t Index(float seconds) const;

    int rate_;
    std::vector<float> data_;
};

}  // namespace rb::synth
