// The player's volume settings on the sound a run makes, recorded from the mix: the
// garage's music and its effects (the showroom camera's bubbles), run again and again
// from the same seed with other stored volumes, so each recording can be held against
// the first sample by sample.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "shell/sound/sound_manager_tassel_9.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

struct Volumes {
    int master, music, effects;
};

float Peak(const std::vector<float>& mix) {
    float peak = 0;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    return peak;
}

class VolumeMixTest : public test::GameFixture {
  protected:
    // A fresh game with `v` stored before it starts, through the splash into the garage;
    // the whole mix recorded.
    std::vector<float> Garage(const Volumes& v) {
        StartGame();  // a store to write into
        Do("setpref int MasterVolume " + std::to_string(v.master));
        Do("setpref int MusicVolume " + std::to_string(v.music));
        Do("setpref int EffectsVolume " + std::to_string(v.effects));
        StartGame();  // and the run that reads them at its start
        std::vector<float> mix;
        session->audio().Record(&mix);
        Do("advance 3.5");
        EXPECT_EQ(Cmd("scene"), "Mainmenu");
        session->audio().Record(nullptr);
        return mix;
    }
};

TEST_F(VolumeMixTest, StoredVolumesScaleMusicAndEffectsFromTheStart) {
    const std::vector<float> full = Garage({100, 100, 100});
    const std::vector<float> musicOnly = Garage({100, 100, 0});
    const std::vector<float> effectsOnly = Garage({100, 0, 100});
    ASSERT_GT(Peak(musicOnly), 0.01f) << "the garage plays its music";
    ASSERT_GT(Peak(effectsOnly), 0.01f) << "and its effects";
    ASSERT_EQ(full.size(), musicOnly.size());
    ASSERT_EQ(full.size(), effectsOnly.size());
    for (std::size_t i = 0; i < full.size(); ++i)
        ASSERT_NEAR(full[i], musicOnly[i] + effectsOnly[i], 1e-5f) << "sample " << i;

    struct Case {
        Volumes volumes;
        float scale;  // of the full mix
    };
    for (const Case& c :
         {Case{{50, 100, 100}, 0.5f}, Case{{25, 100, 100}, 0.25f}, Case{{0, 100, 100}, 0}}) {
        const std::vector<float> mix = Garage(c.volumes);
        ASSERT_EQ(mix.size(), full.size());
        for (std::size_t i = 0; i < full.size(); ++i)
            ASSERT_NEAR(mix[i], full[i] * c.scale, 1e-5f) << "master " << c.volumes.master;
    }
    const std::vector<float> halfMusic = Garage({100, 50, 0});
    for (std::size_t i = 0; i < full.size(); ++i)
        ASSERT_NEAR(halfMusic[i], musicOnly[i] * 0.5f, 1e-5f) << "sample " << i;
    EXPECT_EQ(Peak(Garage({100, 0, 0})), 0) << "no music and no effects: silence";
}

TEST_F(VolumeMixTest, AChangedVolumeIsHeardFromTheNextFrame) {
    ToGarage();
    // A steady effect over the garage's music.
    SoundManagerTassel_9* sound = SoundManagerTassel_9::instance.get();
    ASSERT_NE(sound, nullptr);
    sound->PlayIndependentSoundInLoop(sound->Siren, true);
    Do("advance 2");  // the showroom's own effects are over
    std::vector<float> mix;
    session->audio().Record(&mix);
    Do("frames 30");
    const float both = Peak(mix);
    ASSERT_GT(both, 0.2f);
    const struct {
        const char* line;
        float least, most;  // the peak over the next frames, as a share of `both`
    } steps[] = {
        {"setpref int MasterVolume 0", 0, 0},
        {"setpref int MasterVolume 100", 0.7f, 1.01f},
        // The music alone, at the 0.1 the garage plays it at.
        {"setpref int EffectsVolume 0", 0.005f, 0.2f},
        {"setpref int MusicVolume 0", 0, 0},
        {"setpref int EffectsVolume 50", 0.3f, 0.55f},
    };
    for (const auto& step : steps) {
        Do(step.line);
        mix.clear();
        Do("frames 30");
        EXPECT_GE(Peak(mix), step.least * both) << step.line;
        EXPECT_LE(Peak(mix), step.most * both) << step.line;
    }
}

}  // namespace
}  // namespace rb
