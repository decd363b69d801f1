/*
 * Measures synthesised clips by their samples instead of by ear. Three helpers reduce a clip to
 * its sign changes, its peak and its largest jump between neighbours, and the tests hold these
 * against what pitch, envelope, limiting and looping should give. The first tests build clips with
 * ClipBuilder; the rest go through the ready-made sounds of the clip bank, including their sharing
 * and the engine note's pitch.
 */
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/clip_bank.h"

namespace rb {
namespace {

using synth::ClipBuilder;
using synth::Wave;

// Counts sign changes between neighbouring samples. Zero counts as positive, so a wave that
// touches zero and goes on below it is counted once, not twice.
int ZeroCrossings(const AudioClip& clip) {
    int n = 0;
    const auto& d = clip.data();
    for (std::size_t i = 1; i < d.size(); ++i)
        if ((d[i - 1] < 0) != (d[i] < 0)) ++n;
    return n;
}

float Peak(const AudioClip& clip) {
    float p = 0;
    for (float v : clip.data()) p = std::max(p, std::abs(v));
    return p;
}

// The biggest jump inside the clip, against which the jump from its end back to its start can be
// judged.
float LargestStep(const AudioClip& clip) {
    float s = 0;
    const auto& d = clip.data();
    for (std::size_t i = 1; i < d.size(); ++i) s = std::max(s, std::abs(d[i] - d[i - 1]));
    return s;
}

TEST(SynthTest, TonesHaveTheirFrequency) {
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw}) {
        const AudioClipPtr clip = ClipBuilder(1).Tone(0, 1, 440, 0.5f, wave).Build("a");
        // Two crossings a period; the saw's jump is one of its two.
        EXPECT_NEAR(ZeroCrossings(*clip), 880, 4) << static_cast<int>(wave);
    }
    // Notes are numbered as in MIDI: 69 is the A at 440 Hz, 12 more is an octave up and doubles
    // it, and 60 is middle C.
    EXPECT_NEAR(synth::NoteFrequency(69), 440.0f, 1e-3f);
    EXPECT_NEAR(synth::NoteFrequency(81), 880.0f, 1e-3f);
    EXPECT_NEAR(synth::NoteFrequency(60), 261.63f, 0.01f);
}

TEST(SynthTest, EnvelopeFadesInAndOut) {
    const AudioClipPtr clip =
        ClipBuilder(1).Tone(0, 1, 100, 1, Wave::Square, {0.1f, 0.2f}).Build("env");
    const auto& d = clip->data();
    // A full-level square wave has magnitude 1 throughout, so its absolute value is the envelope
    // itself. The index relies on the builder's 22050 samples a second.
    const auto at = [&](float t) { return std::abs(d[static_cast<std::size_t>(t * 22050)]); };
    // Halfway through the 0.1 s fade-in. The 0.2 s fade-out starts at 0.8 s, so 0.9 s is halfway
    // through that and reads 0.5 too.
    EXPECT_NEAR(at(0.05f), 0.5f, 0.01f);
    EXPECT_NEAR(at(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(at(0.9f), 0.5f, 0.01f);
    EXPECT_LT(std::abs(d.back()), 0.01f);
}

TEST(SynthTest, NotesOutsideTheClipAreCutAndLimitTamesPeaks) {
    ClipBuilder b(0.5f);
    // Both notes would run to 1.4 s, but the clip stays at 0.5 s, or 11025 samples. Two full-level
    // squares in step add up to 2, which Build keeps as it is; Limit is what brings the peak down.
    b.Tone(0.4f, 1.0f, 200, 1, Wave::Square, {0, 0}).Tone(0.4f, 1.0f, 200, 1, Wave::Square, {0, 0});
    EXPECT_EQ(b.samples(), 11025u);
    EXPECT_FLOAT_EQ(Peak(*b.Build("loud")), 2.0f);
    EXPECT_FLOAT_EQ(Peak(*b.Limit(0.9f).Build("tamed")), 0.9f);
}

TEST(SynthTest, SameCallsGiveTheSameSamples) {
    const auto make = [] {
        return ClipBuilder(0.3f)
            .Noise(0, 0.3f, 0.5f, 0.4f, 99)
            .Sweep(0, 0.3f, 200, 800, 0.3f, Wave::Sine)
            .Build("n");
    };
    // Compares the samples themselves, since the clips are built separately.
    EXPECT_EQ(make()->data(), make()->data());
    const AudioClipPtr other = ClipBuilder(0.3f).Noise(0, 0.3f, 0.5f, 0.4f, 100).Build("m");
    EXPECT_NE(make()->data(), other->data());
}

TEST(ClipBankTest, EverySoundIsAudibleWithinRangeAndShared) {
    using Maker = AudioClipPtr (*)();
    const Maker makers[] = {clips::Click,     clips::ItemSelected, clips::Wrong,     clips::Whoosh,
                            clips::Snap,      clips::Pop,          clips::Bubbles,   clips::CarHit,
                            clips::SandPunch, clips::Drop,         clips::Sparkle,   clips::Siren,
                            clips::Coins,     clips::Pickup,       clips::Win,       clips::Star,
                            clips::Done,      clips::Reveal,       clips::EngineNote};
    for (Maker make : makers) {
        const AudioClipPtr clip = make();
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.02f) << clip->name();
        EXPECT_LE(Peak(*clip), 1.0f) << clip->name();
        EXPECT_GT(Peak(*clip), 0.1f) << clip->name();
        // A second call must return the very same clip, so playing a sound again does not
        // synthesise it again.
        EXPECT_EQ(make().get(), clip.get()) << clip->name();
    }
}

TEST(ClipBankTest, LoopsAreSeamless) {
    for (int variant = 0; variant < 4; ++variant) {
        const AudioClipPtr music = clips::MusicLoop(variant);
        ASSERT_TRUE(music);
        // Whole bars at 120 beats a minute, fading out into the next pass.
        EXPECT_NEAR(std::fmod(music->length(), 2.0f), 0.0f, 1e-3f) << variant;
        EXPECT_LT(std::abs(music->data().back()), 0.01f) << variant;
        EXPECT_LT(std::abs(music->data().front()), 0.01f) << variant;
    }
    EXPECT_GE(clips::MusicLoop(0)->length(), 8.0f);  // the menu hears more than one pass
    // The engine hums straight on: wrapping round is no bigger a step than any other.
    const AudioClipPtr engine = clips::EngineNote();
    // This clip does not fade at its ends as the music does, so the step over the join is measured
    // against the steps within it.
    EXPECT_LE(std::abs(engine->data().front() - engine->data().back()), LargestStep(*engine));
    // The variants run from 0 to 3; an index past them gives null.
    EXPECT_EQ(clips::MusicLoop(4), nullptr);
}

TEST(ClipBankTest, EngineNoteFollowsRevs) {
    // Four cylinders fire twice a revolution: 3000 rpm is 100 Hz, twice the note's 50.
    EXPECT_FLOAT_EQ(clips::EngineNotePitch(3000), 2.0f);
    EXPECT_FLOAT_EQ(clips::EngineNotePitch(750), 0.5f);
    EXPECT_LT(clips::EngineNotePitch(2000), clips::EngineNotePitch(2100));
    // Stalled or over the limit, it still sounds like an engine.
    EXPECT_FLOAT_EQ(clips::EngineNotePitch(0), 0.3f);
    EXPECT_FLOAT_EQ(clips::EngineNotePitch(20000), 4.0f);
}

}  // namespace
}  // namespace rb
