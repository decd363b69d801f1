// The sound device through SDL, fed from the main thread: each frame's mixed block is
// queued on the device, so no sound state is ever touched off the main thread.

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/log.h"

namespace rb {

namespace {

class SdlAudioBackend : public AudioBackend {
  public:
    // `toFile`: the device writes a file (SDL's disk driver), which never falls behind
    // the picture and must not lose a block, however fast a script runs the frames.
    SdlAudioBackend(SDL_AudioDeviceID device, int rate, bool toFile)
        : device_(device), rate_(rate), toFile_(toFile) {
        SDL_PauseAudioDevice(device_, 0);
    }
    ~SdlAudioBackend() override {
        if (toFile_) Drain();
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string_view name() const override { return "sdl"; }
    int sampleRate() const override { return rate_; }
    bool wantsSamples() const override { return true; }

    void Submit(std::span<const float> samples) override {
        if (toFile_) {
            Queue(samples);
            return;
        }
        const Uint32 queued = SDL_GetQueuedAudioSize(device_) / sizeof(float);
        const auto low = static_cast<Uint32>(rate_ * kLowSeconds);
        const auto high = static_cast<Uint32>(rate_ * kHighSeconds);
        // Frames come unevenly: after a hitch the device has run dry, so lead in with
        // silence rather than crackle; when frames come faster than the device plays,
        // drop a block rather than fall behind the picture.
        if (queued > high) return;
        if (queued < low) {
            silence_.assign(low - queued, 0.0f);
            SDL_QueueAudio(device_, silence_.data(),
                           static_cast<Uint32>(silence_.size() * sizeof(float)));
        }
        Queue(samples);
    }

  private:
    void Queue(std::span<const float> samples) {
        if (!samples.empty())
            SDL_QueueAudio(device_, samples.data(),
                           static_cast<Uint32>(samples.size() * sizeof(float)));
    }
    // Lets the device write out what is queued (it writes in real time), so a recording
    // ends where the run did; bounded in case the device stops taking samples.
    void Drain() {
        Uint32 last = SDL_GetQueuedAudioSize(device_);
        int stalled = 0;
        while (last > 0 && stalled < 100) {
            SDL_Delay(20);
            const Uint32 now = SDL_GetQueuedAudioSize(device_);
            stalled = now < last ? 0 : stalled + 1;
            last = now;
        }
        SDL_Delay(100);  // the device's last buffer
    }

    static constexpr double kLowSeconds = 0.03;
    static constexpr double kHighSeconds = 0.25;
    SDL_AudioDeviceID device_;
    int rate_;
    bool toFile_;
    std::vector<float> silence_;
};

// The sound library under SDL prints its own complaints to stderr while it probes for
// a device; we say in one line of our own what happened, so this keeps it quiet.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

SDL_AudioDeviceID OpenDevice(int& rate) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec want{};
    want.freq = SilentAudioBackend::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    rate = have.freq;
    return device;
}

}  // namespace

std::unique_ptr<AudioBackend> OpenDeviceOrSilent() {
    int rate = 0;
    const SDL_AudioDeviceID device = OpenDevice(rate);
    if (device == 0) {
        Log::Warning(
            Cat("audio: cannot open a sound device (", SDL_GetError(), "); playing silently"));
        return std::make_unique<SilentAudioBackend>();
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    const bool toFile = driver && std::string(driver) == "disk";
    return std::make_unique<SdlAudioBackend>(device, rate, toFile);
}

}  // namespace rb
