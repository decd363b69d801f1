/*
 * Checks the samples AudioMixer writes and how far it moves the sources it is given. Most tests
 * hand the mixer a few sources with constant or ramp clips and compare the block with sums worked
 * out by hand, calling it directly so that no frame advances the sources in between. The later
 * ones cover the limiter, agreement between heard and silent runs, the audio system's own blocks,
 * and reading a clip between its samples.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio_test_support.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/limiter.h"
#include "platform/audio/synth.h"

namespace rb {
namespace {

using testing::AudioTest;
using testing::Level;

TEST_F(AudioTest, MixSumsPlayingSourcesByVolumeAndClamps) {
    // Each source adds level times volume: 0.5 * 1 + 0.25 * 0.5 = 0.625. Sums outside -1..1 are
    // cut to the limit, so 0.8 + 0.8 = 1.6 comes out as 1, and likewise below zero.
    struct Case {
        float a, volumeA, b, volumeB, expected;
    };
    for (const Case& c : {Case{0.5f, 1, 0.25f, 0.5f, 0.625f}, Case{0.8f, 1, 0.8f, 1, 1.0f},
                          Case{-0.8f, 1, -0.8f, 1, -1.0f}, Case{0.5f, 0, 0.5f, 0.5f, 0.25f}}) {
        AudioSource* a = Source(Level(1, c.a, 100));
        AudioSource* b = Source(Level(1, c.b, 100));
        a->volume = c.volumeA;
        b->volume = c.volumeB;
        a->Play();
        b->Play();
        std::vector<float> out(10);
        AudioMixer::MixAndAdvance({a, b}, out.size(), 100, out);
        for (float v : out) EXPECT_FLOAT_EQ(v, c.expected);
        Destroy(&a->gameObject());
        Destroy(&b->gameObject());
    }
}

TEST_F(AudioTest, MasterAndGroupVolumesScaleEachGroupOnItsOwn) {
    // One effect of 0.4 and one piece of music of 0.2, both at full source volume.
    struct Case {
        float master, effects, music, expected;
    };
    // The result is master * (0.4 * effects + 0.2 * music), for example 0.4 * 0.25 + 0.2 * 0.5 =
    // 0.2. Volumes outside 0..1 are held to that range: a master of 1.5 counts as 1, and an
    // effects volume of -1 silences the effect instead of inverting it.
    for (const Case& c : {Case{1, 1, 1, 0.6f}, Case{0.5f, 1, 1, 0.3f}, Case{1, 0, 1, 0.2f},
                          Case{1, 1, 0, 0.4f}, Case{1, 0.25f, 0.5f, 0.2f}, Case{0, 1, 1, 0},
                          Case{1.5f, 1, 1, 0.6f}, Case{1, -1, 1, 0.2f}}) {
        AudioListener::volume = c.master;
        AudioListener::effectsVolume = c.effects;
        AudioListener::musicVolume = c.music;
        // Left in its default group, which has to be the effects group for the expected sums to
        // hold.
        AudioSource* effect = Source(Level(1, 0.4f, 100));
        AudioSource* music = Source(Level(1, 0.2f, 100));
        music->group = AudioGroup::Music;
        effect->Play();
        music->Play();
        std::vector<float> out(10);
        AudioMixer::MixAndAdvance({effect, music}, out.size(), 100, out);
        for (float v : out)
            EXPECT_FLOAT_EQ(v, c.expected) << c.master << " " << c.effects << " " << c.music;
        Destroy(&effect->gameObject());
        Destroy(&music->gameObject());
    }
}

TEST_F(AudioTest, TheLimiterHoldsPilingSoundsUnderItsCeilingAndLetsQuietOnesBe) {
    // Two loud sources for a tenth of a second, then one quiet one, at 1000 Hz.
    AudioSource* a = Source(Level(0.1f, 0.8f, 1000));
    AudioSource* b = Source(Level(0.1f, 0.8f, 1000));
    AudioSource* quiet = Source(Level(2, 0.3f, 1000));
    for (AudioSource* s : {a, b, quiet}) s->Play();
    Limiter limiter;
    std::vector<float> loud(100);
    // The three levels add up to 1.9. All hundred samples are checked, the first included, so the
    // gain must drop at once and not ease down over the opening samples. The loud clips last
    // exactly this block.
    AudioMixer::MixAndAdvance({a, b, quiet}, loud.size(), 1000, loud, &limiter);
    for (float v : loud) {
        EXPECT_LE(v, limiter.ceiling + 1e-6f) << "never over the ceiling, so never clipped";
        EXPECT_GT(v, limiter.ceiling * 0.99f) << "held at the ceiling, not ducked under it";
    }
    // The pile-up is over: the gain comes back and the quiet source plays as it is.
    std::vector<float> after(1000);
    // The same limiter goes in again because it carries its gain from block to block. The quiet
    // source therefore starts below its own 0.3 and has recovered by the end of this 1 s block.
    AudioMixer::MixAndAdvance({a, b, quiet}, after.size(), 1000, after, &limiter);
    EXPECT_LT(after.front(), 0.3f);
    EXPECT_NEAR(after.back(), 0.3f, 1e-3f);
    EXPECT_NEAR(limiter.gain(), 1.0f, 1e-3f);
    // Without a limiter the same pile-up clips.
    a->Play();
    b->Play();
    AudioMixer::MixAndAdvance({a, b}, loud.size(), 1000, loud);
    EXPECT_FLOAT_EQ(loud.front(), 1.0f);
}

TEST_F(AudioTest, MixLeavesOutStoppedMutedAndPausedSources) {
    AudioSource* stopped = Source(Level(1, 0.5f, 100));
    AudioSource* muted = Source(Level(1, 0.5f, 100));
    muted->mute = true;
    muted->Play();
    // Filled with 9 so that the zeros below prove the mixer overwrites the buffer even when
    // nothing is heard.
    std::vector<float> out(4, 9.0f);
    AudioMixer::MixAndAdvance({stopped, muted}, out.size(), 100, out);
    for (float v : out) EXPECT_EQ(v, 0);
    EXPECT_GT(muted->time(), 0);  // muted sources play on unheard

    AudioListener::pause = true;
    AudioSource* playing = Source(Level(1, 0.5f, 100));
    playing->Play();
    AudioMixer::MixAndAdvance({playing}, out.size(), 100, out);
    for (float v : out) EXPECT_EQ(v, 0);
    // Unlike a muted source, one held by the listener's pause does not move on.
    EXPECT_EQ(playing->time(), 0);
}

TEST_F(AudioTest, PitchResamplesBetweenSamples) {
    // A ramp 0, 1, 2, ... at half speed reads 0, 0.5, 1, 1.5.
    std::vector<float> ramp(8);
    // Divided by ten to stay below full level; whole numbers would be clamped at 1 and hide the
    // 1.5 step.
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 10;
    AudioSource* s = Source(AudioClip::Create("ramp", 100, ramp));
    s->pitch = 0.5f;
    s->Play();
    std::vector<float> out(4);
    AudioMixer::MixAndAdvance({s}, out.size(), 100, out);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.05f);
    EXPECT_FLOAT_EQ(out[2], 0.1f);
    EXPECT_FLOAT_EQ(out[3], 0.15f);
}

TEST_F(AudioTest, SilentAndMixedRunsLeaveSourcesInTheSameState) {
    const AudioClipPtr clip =
        synth::ClipBuilder(0.7f).Tone(0, 0.7f, 330, 0.5f, synth::Wave::Sine).Build("tone");
    AudioSource* heard = Source(clip, "Heard");
    AudioSource* silent = Source(clip, "Silent");
    for (AudioSource* s : {heard, silent}) {
        // An uneven pitch and an odd block size make the position fractional. The 50 blocks cover
        // 40050 samples, about 0.83 s, or 1.14 s of the clip at this pitch, so the 0.7 s loop also
        // wraps once.
        s->pitch = 1.37f;
        s->loop = true;
        s->Play();
    }
    std::vector<float> out(801);
    for (int block = 0; block < 50; ++block) {
        AudioMixer::MixAndAdvance({heard}, out.size(), 48000, out);
        // An empty output asks for the advance alone, with no samples written.
        AudioMixer::MixAndAdvance({silent}, out.size(), 48000, {});
    }
    // Compared exactly, because even a tiny difference in how the two paths advance would add up
    // over the blocks.
    EXPECT_EQ(heard->position(), silent->position());
}

TEST_F(AudioTest, SystemBlocksAddUpToExactSeconds) {
    // 60 frames of 1/60 s must be one second of sound, not 59 rounded-down blocks.
    AudioSource* s = Source(Level(3, 0.5f, 44100));
    s->Play();
    Frames(60);
    EXPECT_NEAR(s->time(), 1.0f, 1.0f / 44100);
}

TEST(AudioClipTest, SampleAtInterpolatesAndLoops) {
    // Positions are counted in samples, not seconds. Halfway between 1.0 and 0.5 reads 0.75. Past
    // the last sample the neighbour is silence, or the first sample when looping; both are 0 here,
    // so 2.5 reads 0.25 either way, and 3.5 is what tells the two modes apart.
    const AudioClipPtr clip = AudioClip::Create("c", 10, {0.0f, 1.0f, 0.5f});
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 0.3f);
    EXPECT_FLOAT_EQ(clip->SampleAt(0.5, false), 0.5f);
    EXPECT_FLOAT_EQ(clip->SampleAt(1.5, false), 0.75f);
    EXPECT_FLOAT_EQ(clip->SampleAt(2.5, false), 0.25f);  // into silence
    EXPECT_FLOAT_EQ(clip->SampleAt(2.5, true), 0.25f);   // back to the first sample
    EXPECT_FLOAT_EQ(clip->SampleAt(3.5, true), 0.5f);
    EXPECT_FLOAT_EQ(clip->SampleAt(3.5, false), 0.0f);
    EXPECT_FLOAT_EQ(clip->SampleAt(-1, false), 0.0f);
}

// Create returns null for such a rate, so its result has to be checked before use.
TEST(AudioClipTest, ARateBelowOneIsRefused) {
    Log::SetStderr(false);
    EXPECT_EQ(AudioClip::Create("bad", 0, {0.0f}), nullptr);
}

}  // namespace
}  // namespace rb
