#pragma once
// A one-scene engine with a silent audio system, and clips with known samples.

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace rb::testing {

// `seconds` of a constant level at `rate`, so what a mixer makes of it is plain.
inline AudioClipPtr Level(float seconds, float level = 0.5f, int rate = 1000) {
    return AudioClip::Create("level", rate,
                             std::vector<float>(static_cast<std::size_t>(seconds * rate), level));
}

struct AudioTest : ::testing::Test {
    Engine engine;
    AudioSystem audio{engine, std::make_unique<SilentAudioBackend>()};
    Scene* scene = nullptr;

    void SetUp() override {
        Log::SetStderr(false);
        Log::ClearCaptured();
        AudioListener::pause = false;
        AudioListener::volume = 1;
        AudioListener::effectsVolume = 1;
        AudioListener::musicVolume = 1;
        engine.RegisterScene("AudioTest", [](Scene&) {});
        engine.LoadScene(0);
        scene = engine.activeScene();
    }
    void TearDown() override {
        AudioListener::pause = false;
        AudioListener::volume = AudioListener::effectsVolume = AudioListener::musicVolume = 1;
    }

    AudioSource* Source(AudioClipPtr clip, const char* name = "Source") {
        auto* s = scene->CreateObject(name)->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
    }
};

}  // namespace rb::testing
