#pragma once
// Where mixed sound goes: the SDL audio device, or nowhere. The audio system asks a
// backend for its sample rate, mixes a block per frame and hands it over.

#include <memory>
#include <span>
#include <string_view>

namespace rb {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;
    virtual int sampleRate() const = 0;
    // False when nothing would hear the samples: the system then only moves the
    // sources on, which costs next to nothing.
    virtual bool wantsSamples() const = 0;
    virtual void Submit(std::span<const float> samples) = 0;
};

// No device: headless runs, tests, and machines where the device cannot be opened.
class SilentAudioBackend : public AudioBackend {
  public:
    static constexpr int kSampleRate = 48000;
    std::string_view name() const override { return "silent"; }
    int sampleRate() const override { return kSampleRate; }
    bool wantsSamples() const override { return false; }
    void Submit(std::span<const float>) override {}
};

// Opens the default sound device through SDL. When it cannot be opened (no sound
// server, no device) this logs one warning line and returns the silent backend, so
// the game always goes on.
std::unique_ptr<AudioBackend> OpenDeviceOrSilent();

}  // namespace rb
