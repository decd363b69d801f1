/*
 * Checks how an AudioSource starts, moves on, loops, pauses and stops. Sources come from the
 * fixture's helper with clips of a constant level, frames of 1/60 s push the audio system forward,
 * and the tests read isPlaying() and time() between them. No sound device is involved, as the
 * fixture's backend is silent. Refused plays are recognised by their log line.
 */
#include <gtest/gtest.h>

#include "audio_test_support.h"

namespace rb {
namespace {

using testing::AudioTest;
using testing::Level;

TEST_F(AudioTest, OneShotPlaysForItsLengthOverPitchThenStops) {
    // The sound lasts length / pitch seconds: 0.5 s at pitch 2 is 0.25 s, or 15 frames, so after
    // 14 it still plays. Two more frames go one past the end, so rounding at the boundary does not
    // decide the result.
    struct Case {
        float length, pitch;
        int framesPlaying;  // 1/60 s frames it is still playing after
    };
    for (const Case& c : {Case{0.5f, 1, 29}, Case{0.5f, 2, 14}, Case{1, 0.5f, 119}}) {
        AudioSource* s = Source(Level(c.length));
        s->pitch = c.pitch;
        s->Play();
        Frames(c.framesPlaying);
        EXPECT_TRUE(s->isPlaying()) << c.length << " s at pitch " << c.pitch;
        Frames(2);
        EXPECT_FALSE(s->isPlaying()) << c.length << " s at pitch " << c.pitch;
        EXPECT_EQ(s->time(), 0);
        Destroy(&s->gameObject());
    }
}

TEST_F(AudioTest, LoopWrapsAndKeepsPlaying) {
    AudioSource* s = Source(Level(0.5f));
    s->loop = true;
    s->Play();
    Frames(45);  // 0.75 s
    EXPECT_TRUE(s->isPlaying());
    // 0.75 s into a 0.5 s loop is 0.25 s into the second pass.
    EXPECT_NEAR(s->time(), 0.25f, 0.002f);
}

TEST_F(AudioTest, PlayRestartsAndStopRewinds) {
    AudioSource* s = Source(Level(2));
    s->Play();
    Frames(30);
    EXPECT_NEAR(s->time(), 0.5f, 0.002f);
    s->Play();
    EXPECT_EQ(s->time(), 0);
    EXPECT_TRUE(s->isPlaying());
    Frames(6);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioTest, RealTimeMovesSourcesWhateverTheTimeScale) {
    AudioSource* s = Source(Level(2));
    s->Play();
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_NEAR(s->time(), 0.5f, 0.002f);
}

TEST_F(AudioTest, ListenerPauseHoldsSourcesWithoutStoppingThem) {
    AudioSource* s = Source(Level(1));
    s->Play();
    Frames(12);
    const float before = s->time();
    AudioListener::pause = true;
    // Two seconds against a 1 s clip: if the pause let the position move at all, the source would
    // have ended.
    Frames(120);  // longer than the clip
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), before);
    AudioListener::pause = false;
    Frames(6);
    EXPECT_NEAR(s->time(), before + 0.1f, 0.002f);
}

TEST_F(AudioTest, InactiveSourcesDoNotPlayAndDeactivatingStops) {
    AudioSource* s = Source(Level(1));
    s->Play();
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Log::Contains("inactive and cannot play"));
}

TEST_F(AudioTest, PlayOnAwakeStartsEachActivation) {
    AudioSource* s = Source(Level(1));
    // Source() has already added and activated the component by now, so the flag can act only on a
    // later activation, which the next two lines bring about.
    s->playOnAwake = true;
    s->gameObject().SetActive(false);
    s->gameObject().SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, NoClipPlaysNothing) {
    AudioSource* s = Source(nullptr);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Log::Contains("has no clip"));
}

TEST_F(AudioTest, DestroyedSourcesLeaveTheRegistry) {
    AudioSource* s = Source(Level(1));
    // Shows that the source was listed to begin with; otherwise its absence below would prove
    // nothing. Destroy takes it off the list at once, without waiting for a frame.
    ASSERT_NE(std::find(AudioSource::All().begin(), AudioSource::All().end(), s),
              AudioSource::All().end());
    Destroy(&s->gameObject());
    EXPECT_EQ(std::find(AudioSource::All().begin(), AudioSource::All().end(), s),
              AudioSource::All().end());
    Frames(2);  // and the system does not touch it
}

}  // namespace
}  // namespace rb
