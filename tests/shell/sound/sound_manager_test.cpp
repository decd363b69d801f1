// The sound manager in a running game: registration, which operations the two flags
// gate, the effects source's "at end" rule, the background music, and one-shot
// objects that live for their clip's length in game time.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/shell/shell_content.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "shell/sound/sound_manager_tassel_9.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

using test::GameFixture;

// The buffer holds seconds * 1000 samples at a rate of 1000, so Clip(0.5f) is 500 samples and
// lasts half a second. The constant 0.1 keeps it from being silent. Clips made with the same
// default name are still told apart by pointer.
AudioClipPtr Clip(float seconds, const std::string& name = "test") {
    return AudioClip::Create(name, 1000,
                             std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.1f));
}

// Searches every audio source, not just the manager's own, so a sound counts whether it runs on a
// shared source or on an object spawned for it. The match is on the clip pointer, never on its
// name.
bool Plays(const AudioClipPtr& clip) {
    for (const AudioSource* s : AudioSource::All())
        if (s->clip == clip && s->isPlaying()) return true;
    return false;
}

class SoundManagerTest : public GameFixture {
  protected:
    SoundManagerTassel_9* sound = nullptr;

    // One frame runs before the instance is read. A failed assertion here keeps the test body from
    // running, so the tests can use the pointer unchecked.
    void SetUp() override {
        StartGame();
        Do("frames 1");
        sound = SoundManagerTassel_9::instance.get();
        ASSERT_NE(sound, nullptr);
    }
    // Looks in the active scene only: the manager, which lives in the persistent scene, is not
    // found here, and after a scene change the search moves to the new scene.
    GameObject* Find(const std::string& name) {
        return session->engine().activeScene()->Find(name);
    }
};

TEST_F(SoundManagerTest, RegistersOnceKeepsItsObjectAcrossLoadsAndLaterCopiesGo) {
    EXPECT_EQ(&sound->gameObject().scene(), &session->engine().persistentScene());
    Do("advance 2.8");
    ASSERT_EQ(Cmd("scene"), "Mainmenu");
    EXPECT_EQ(SoundManagerTassel_9::instance.get(), sound);

    // A copy arriving with a scene, as scene objects do, inside a frame.
    Ref<GameObject> copyObject;
    // Invoke with no delay leaves the building to the next frame, so copyObject is filled during
    // the step below and has to outlive it.
    sound->Invoke("copy", 0, [&] {
        copyObject = &BuildSoundManager(*session->engine().activeScene())->gameObject();
    });
    Do("frames 1");
    ASSERT_TRUE(sound->IsAlive());
    // The reference reads as empty once its object is destroyed, so this shows that the copy's
    // whole object went, not only its component.
    EXPECT_FALSE(copyObject);
    EXPECT_EQ(SoundManagerTassel_9::instance.get(), sound);
    EXPECT_TRUE(sound->efxSource);
}

TEST_F(SoundManagerTest, EffectsOffSilencesOnlyTheGatedOperations) {
    struct Case {
        const char* name;
        std::function<void(SoundManagerTassel_9&, const AudioClipPtr&)> play;
        bool playsWithEffectsOff;
    };
    const Case cases[] = {
        {"PlaySingle", [](auto& m, auto& c) { m.PlaySingle(c); }, false},
        {"PlayIndependentSound", [](auto& m, auto& c) { m.PlayIndependentSound(c); }, false},
        {"PlayIndependentSoundInLoop",
         [](auto& m, auto& c) { m.PlayIndependentSoundInLoop(c, true); }, false},
        {"PlayBackgroundMusic()",
         [](auto& m, auto& c) {
             // PlayBackgroundMusic takes no clip, so the one under test has to be set first.
             m.ChangeBackgroundMusic(c);
             m.PlayBackgroundMusic();
         },
         false},
        {"RandomizeSfx", [](auto& m, auto& c) { m.RandomizeSfx({c}); }, true},
        {"PlayIndependentSoundRandomPitch",
         [](auto& m, auto& c) { m.PlayIndependentSoundRandomPitch(c, 0.9f, 1.1f); }, true},
        {"PlaySingleAtEnd", [](auto& m, auto& c) { m.PlaySingleAtEnd(c); }, true},
    };
    for (bool effectsOn : {false, true}) {
        for (const Case& c : cases) {
            sound->soundOn = effectsOn;
            // No game time passes between cases, so a one-second clip from an earlier case would
            // still hold the effects source and PlaySingleAtEnd would be turned away.
            sound->StopPlaySingle();
            // A new clip for each case, so sounds left over from earlier cases cannot satisfy
            // Plays.
            const AudioClipPtr clip = Clip(1);
            c.play(*sound, clip);
            EXPECT_EQ(Plays(clip), effectsOn || c.playsWithEffectsOff)
                << c.name << " with effects " << (effectsOn ? "on" : "off");
        }
    }
}

TEST_F(SoundManagerTest, AtEndOperationsWaitForTheEffectToFinish) {
    // Wrapping the member functions in std::function lets them be called with the manager as first
    // argument.
    const std::function<void(SoundManagerTassel_9&, AudioClipPtr)> ops[] = {
        &SoundManagerTassel_9::PlaySingleAtEnd, &SoundManagerTassel_9::PlaySingleAtEndAndStop,
        &SoundManagerTassel_9::PlayMusicInDrag};
    for (const auto& op : ops) {
        const AudioClipPtr first = Clip(0.5f), second = Clip(1);
        sound->PlaySingle(first);
        op(*sound, second);
        EXPECT_TRUE(Plays(first));
        EXPECT_FALSE(Plays(second));
        // 0.6 s outlasts the 0.5 s first clip. The operation is then called again, and the check
        // on the second clip follows that new call.
        Do("advance 0.6");
        ASSERT_FALSE(Plays(first));
        op(*sound, second);
        EXPECT_TRUE(Plays(second));
        sound->StopPlaySingle();
    }
}

TEST_F(SoundManagerTest, MenuMusicLoopsAtATenthOnTheBackgroundSource) {
    sound->PlayMusicEfxBGInLoop(sound->BG1);
    AudioSource& bg = *sound->efxBackgrondSource;
    EXPECT_TRUE(bg.isPlaying());
    EXPECT_EQ(bg.clip, sound->BG1);
    EXPECT_FLOAT_EQ(bg.volume, 0.1f);
    EXPECT_TRUE(bg.loop);
    EXPECT_FALSE(sound->efxSource->isPlaying());
    EXPECT_FALSE(sound->musicSource->isPlaying());
    Do("advance 20");  // longer than the loop
    EXPECT_TRUE(bg.isPlaying());

    sound->StopPlayingEfxBGMusicWithVolume();
    EXPECT_FALSE(bg.isPlaying());
    // Stopping also zeroes the volume, so a later start has to set it again.
    EXPECT_EQ(bg.volume, 0);
    sound->musicnOn = false;
    sound->PlayMusicEfxBGInLoop(sound->BG1);
    EXPECT_FALSE(bg.isPlaying());
}

TEST_F(SoundManagerTest, StopBackgroundMusicActsOnlyWithMusicOff) {
    const AudioClipPtr tune = Clip(5);
    sound->ChangeBackgroundMusic(tune);
    sound->PlayBackgroundMusic();
    // With the music flag still on, this call changes neither playback nor volume.
    sound->StopBackgroundMusic();
    EXPECT_TRUE(sound->musicSource->isPlaying());
    EXPECT_FLOAT_EQ(sound->musicSource->volume, 1);
    sound->musicnOn = false;
    sound->StopBackgroundMusic();
    EXPECT_FALSE(sound->musicSource->isPlaying());
    EXPECT_EQ(sound->musicSource->volume, 0);
}

TEST_F(SoundManagerTest, OneShotObjectLivesForItsClipInGameTime) {
    Do("advance 2.8");  // in the garage, which stays loaded
    ASSERT_EQ(Cmd("scene"), "Mainmenu");
    sound->PlayIndependentSound(Clip(2.5f));
    ASSERT_NE(Find("IndependentSound"), nullptr);
    // 2.45 s and then 0.1 s more bracket the 2.5 s clip: the object is there at 2.45 and gone by
    // 2.55.
    Do("advance 2.45");
    EXPECT_NE(Find("IndependentSound"), nullptr);
    Do("advance 0.1");
    EXPECT_EQ(Find("IndependentSound"), nullptr);

    // Its pitch changes how it sounds, not how long it is kept.
    sound->PlayIndependentSoundRandomPitch(Clip(2.5f), 2, 2);
    // Five seconds at time scale 0 would outlast the clip, yet use up none of the object's life.
    // At pitch 2 the sound itself takes about 1.25 s, but the object must still be there after
    // 2.45 s of running time.
    Time::SetTimeScale(0);
    Do("advance 5");
    EXPECT_NE(Find("IndependentSound"), nullptr);
    Time::SetTimeScale(1);
    Do("advance 2.45");
    EXPECT_NE(Find("IndependentSound"), nullptr);
    Do("advance 0.1");
    EXPECT_EQ(Find("IndependentSound"), nullptr);
}

TEST_F(SoundManagerTest, OneShotsOfAnUnloadedSceneAreSimplyGone) {
    sound->PlayIndependentSound(Clip(5));
    Do("advance 2.8");  // the splash, holding the object, hands over to the menu
    ASSERT_EQ(Cmd("scene"), "Mainmenu");
    // 2.8 s and 3 s make 5.8 s, past the 5 s clip's end, so a removal still due for the vanished
    // object would have come up by now.
    Do("advance 3");
    EXPECT_EQ(Log::ErrorCount(), 0u);
}

TEST_F(SoundManagerTest, TimedStopStopsWhateverPlaysThen) {
    sound->PlaySingleForSec(Clip(5), 1);
    Do("advance 0.5");
    const AudioClipPtr later = Clip(5);
    sound->PlaySingle(later);
    // The stop is due at 1 s: 0.95 s have passed here and 1.05 s after the next step. It acts on
    // the effects source, so it also cuts off the clip that replaced the one it was set for.
    Do("advance 0.45");
    EXPECT_TRUE(Plays(later));
    Do("advance 0.1");
    EXPECT_FALSE(Plays(later));
}

TEST_F(SoundManagerTest, RandomizeSfxPicksEveryClipAndAPitchInRange) {
    const std::vector<AudioClipPtr> clips = {Clip(1, "a"), Clip(1, "b"), Clip(1, "c")};
    std::set<std::string> picked;
    // With three equally likely clips, 60 draws miss one of them less than once in a billion runs.
    // The set counts names, which is why these clips have their own.
    for (int i = 0; i < 60; ++i) {
        sound->RandomizeSfx(clips);
        picked.insert(sound->efxSource->clip->name());
        EXPECT_GE(sound->efxSource->pitch, 0.95f);
        EXPECT_LE(sound->efxSource->pitch, 1.05f);
    }
    EXPECT_EQ(picked.size(), 3u);

    const AudioClipPtr before = sound->efxSource->clip;
    // An empty list leaves the source's clip as it was and logs a message.
    sound->RandomizeSfx({});
    EXPECT_EQ(sound->efxSource->clip, before);
    EXPECT_TRUE(Log::Contains("RandomizeSfx needs at least one clip"));
}

TEST_F(SoundManagerTest, LoopedIndependentSoundLogsItsClipAndStaysWithItsScene) {
    sound->PlayIndependentSoundInLoop(Clip(0.5f, "campfire"), true);
    EXPECT_TRUE(Log::Contains("campfire"));
    GameObject* object = Find("IndependentSoundInLoop");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->GetComponent<AudioSource>()->loop);
    // Two seconds are four lengths of the clip, so a sound still playing has looped, and its
    // object was not removed after one length as a one-shot's is.
    Do("advance 2");
    EXPECT_NE(Find("IndependentSoundInLoop"), nullptr);
    EXPECT_TRUE(object->GetComponent<AudioSource>()->isPlaying());
}

}  // namespace
}  // namespace rb
