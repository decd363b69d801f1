// The SDL device backend through SDL's dummy driver (no sound server is needed), and
// the fall-back to silence when no device opens.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/log.h"

namespace rb {
namespace {

// Opens the audio backend under a chosen SDL driver and checks which one comes back. The guard
// sets the driver variable for the length of a test and must exist before OpenDeviceOrSilent is
// called; its destructor clears the variable even when an assertion leaves the test early.
struct DriverEnv {
    explicit DriverEnv(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    ~DriverEnv() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(SdlBackendTest, OpensTheDeviceAndTakesBlocks) {
    DriverEnv env("dummy");
    Log::SetStderr(false);
    Log::ClearCaptured();
    std::unique_ptr<AudioBackend> backend = OpenDeviceOrSilent();
    ASSERT_EQ(backend->name(), "sdl");
    EXPECT_TRUE(backend->wantsSamples());
    EXPECT_GT(backend->sampleRate(), 0);
    // A sixtieth of a second of samples at the device's own rate, submitted 120 times, which makes
    // two seconds of sound.
    std::vector<float> block(static_cast<std::size_t>(backend->sampleRate() / 60), 0.25f);
    for (int i = 0; i < 120; ++i) backend->Submit(block);
    EXPECT_EQ(Log::ErrorCount(), 0u);
}

TEST(SdlBackendTest, NoDeviceMeansSilenceAndOneLine) {
    DriverEnv env("no-such-driver");
    Log::SetStderr(false);
    Log::ClearCaptured();
    std::unique_ptr<AudioBackend> backend = OpenDeviceOrSilent();
    EXPECT_EQ(backend->name(), "silent");
    EXPECT_FALSE(backend->wantsSamples());
    // The fall-back is a warning, not an error, and is reported once.
    const std::vector<LogLine> lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_NE(lines[0].text.find("playing silently"), std::string::npos);
}

}  // namespace
}  // namespace rb
