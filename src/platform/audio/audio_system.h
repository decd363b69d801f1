#pragma once
// The audio part of the frame: at the end of each frame it mixes the sources for the
// frame's real time and hands the block to the backend. Block sizes carry their
// fractions over, so 60 frames of 1/60 s are exactly one second of sound.

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/limiter.h"
#include "platform/core/engine.h"

namespace rb {

class AudioSystem : public EngineSystem {
  public:
    // Registers itself with the engine (and as Current()); the destructor undoes both.
    AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Current();

    AudioBackend& backend() { return *backend_; }
    // Mixes and moves the sources on by `seconds` of output.
    void Advance(double seconds);
    // Appends every block mixed from now on to `into` (null: stops), for tests and tools
    // that listen to the mix; it is mixed then even when the backend wants no samples.
    void Record(std::vector<float>* into) { recording_ = into; }

    // EngineSystem
    void Render() override;

  private:
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    double carry_ = 0;  // output samples owed from earlier frames' fractions
    std::vector<float> block_;
    std::vector<float>* recording_ = nullptr;
    Limiter limiter_;
    AudioSystem* previous_ = nullptr;
};

}  // namespace rb
