// The shell's objects as the scenes build them: the sound manager has every clip it
// plays, each a real sound of a sane length, on sources of the right volume group; the
// settings screen starts hidden, opens and closes by its buttons, and its fields name
// their objects; the gameplay HUD's video request has its hidden message.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "shell/ads/rewarded_video_request.h"
#include "shell/settings/setting_sctript.h"
#include "shell/sound/sound_manager_tassel_9.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

using test::GameFixture;

// Checks the shell's live singletons and components against tables that pair a field with what it
// should refer to. Each test first brings the game to the place it needs: the launch for the sound
// manager, the garage for the settings and a drive for the video request. References are tested
// before they are followed, so an unset one ends its test with a message instead of a crash. The
// settings test also works the buttons and reads the result back through the console.
TEST_F(GameFixture, TheSoundManagerHasEveryClipItPlaysOnSourcesOfTheirGroup) {
    StartGame();
    const SoundManagerTassel_9* sound = SoundManagerTassel_9::instance.get();
    ASSERT_NE(sound, nullptr);
    struct Clip {
        const char* name;
        AudioClipPtr SoundManagerTassel_9::*field;
    };
    using S = SoundManagerTassel_9;
    // A clip is checked only if it has a row here, so a new clip field needs one as well.
    const Clip kClips[] = {
        {"click", &S::click},
        {"COINS", &S::COINS},
        {"CarHit", &S::CarHit},
        {"sandpuch", &S::sandpuch},
        {"ItemSelected", &S::ItemSelected},
        {"CapRemoved", &S::CapRemoved},
        {"gallayTransition", &S::gallayTransition},
        {"chutki", &S::chutki},
        {"bubbles", &S::bubbles},
        {"BG1", &S::BG1},
        {"BG2", &S::BG2},
        {"BG3", &S::BG3},
        {"BG4", &S::BG4},
        {"Wrongsound", &S::Wrongsound},
        {"Siren", &S::Siren},
        {"mixingDone", &S::mixingDone},
        {"starSound", &S::starSound},
        {"Objectselection", &S::Objectselection},
        {"wheatherDrop", &S::wheatherDrop},
        {"FlowerDrop", &S::FlowerDrop},
        {"FinalApearance", &S::FinalApearance},
        {"sparkle", &S::sparkle},
    };
    for (const Clip& c : kClips) {
        const AudioClipPtr& clip = sound->*c.field;
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_GE(clip->length(), 0.02f) << c.name;
        EXPECT_LE(clip->length(), 120.0f) << c.name;
        // Starts at zero, so a clip without samples ends below the 0.01 floor and fails as silent.
        float loudest = 0;
        for (float s : clip->data()) {
            // A NaN has to be caught here: it compares false with everything, so std::max would
            // keep the old peak and the limits below would still pass.
            ASSERT_TRUE(std::isfinite(s)) << c.name;
            // The peak is taken on the absolute value: samples of -0.8 and 0.5 give 0.8.
            loudest = std::max(loudest, std::abs(s));
        }
        EXPECT_GT(loudest, 0.01f) << c.name << " is silent";
        EXPECT_LE(loudest, 1.0f) << c.name << " clips";
    }
    // The four background clips are four tunes.
    EXPECT_NE(sound->BG1, sound->BG2);
    EXPECT_NE(sound->BG2, sound->BG3);
    EXPECT_NE(sound->BG3, sound->BG4);

    struct Source {
        const char* name;
        Ref<AudioSource> SoundManagerTassel_9::*field;
        AudioGroup group;
    };
    // The two background sources belong to the Music group although their names begin with efx.
    const Source kSources[] = {
        {"efxSource", &S::efxSource, AudioGroup::Effects},
        {"musicSource", &S::musicSource, AudioGroup::Music},
        {"efxBackgrondSource", &S::efxBackgrondSource, AudioGroup::Music},
        {"efxBackgrondSource2", &S::efxBackgrondSource2, AudioGroup::Music},
    };
    for (const Source& s : kSources) {
        const AudioSource* source = (sound->*s.field).get();
        ASSERT_NE(source, nullptr) << s.name;
        EXPECT_EQ(source->gameObject().name, s.name);
        EXPECT_EQ(source->group, s.group) << s.name;
    }
}

TEST_F(GameFixture, TheSettingsScreenOpensAndClosesByItsButtonsAndItsFieldsNameTheirObjects) {
    ToGarage();
    EXPECT_EQ(Cmd("active Setting_Panel"), "0");
    Do("click SettingBtn");
    EXPECT_EQ(Cmd("active Setting_Panel"), "1");
    Do("click CloseSetting");
    EXPECT_EQ(Cmd("active Setting_Panel"), "0");

    const SettingSctript* settings = SettingSctript::Instance.get();
    ASSERT_NE(settings, nullptr);
    // The text and Controls fields refer to components, so each is tested before its object is
    // taken. An unset one becomes nullptr and is reported by name in the loop below.
    const std::pair<const char*, const GameObject*> kObjects[] = {
        {"SoundOff", settings->SoundOff.get()},
        {"SoundON", settings->SoundON.get()},
        {"MusicOff", settings->MusicOff.get()},
        {"MusicON", settings->MusicON.get()},
        {"QualityText", settings->QualityText ? &settings->QualityText->gameObject() : nullptr},
        {"SoundText", settings->SoundText ? &settings->SoundText->gameObject() : nullptr},
        {"MusicText", settings->MusicText ? &settings->MusicText->gameObject() : nullptr},
        {"Controls", settings->Controls ? &settings->Controls->gameObject() : nullptr},
    };
    for (const auto& [name, object] : kObjects) {
        ASSERT_NE(object, nullptr) << name << " is not set";
        EXPECT_EQ(object->name, name);
    }
    // The six detailed layouts, each the layout of its index.
    for (int i = 0; i < 6; ++i) {
        // The screen is closed again at the end of each pass, so each layout is chosen from a
        // freshly opened screen.
        Do("click SettingBtn");
        Do("click Layout[" + std::to_string(i) + "]");
        // The value differs on each pass, so a layout button that stores nothing is noticed: after
        // Layout[2] the pref holds 2, and a dead Layout[3] would leave it there.
        EXPECT_EQ(Cmd("pref int JaroSeting"), std::to_string(i)) << "Layout[" << i << "]";
        Do("click CloseSetting");
    }
}

TEST_F(GameFixture, TheVideoRequestsMessageStartsHidden) {
    EnterGameplay(0);
    std::vector<RewardedVideoRequest*> requests =
        session->engine().activeScene()->FindComponents<RewardedVideoRequest>();
    // Fatal, because the lines below index the first request; a second request in the scene fails
    // as well.
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_TRUE(requests[0]->NoVideoMessage);
    EXPECT_EQ(requests[0]->NoVideoMessage->name, "NoVideoMessage");
    // Reads the message's own flag, so a hidden parent cannot make a message that is itself
    // switched on pass as hidden.
    EXPECT_FALSE(requests[0]->NoVideoMessage->activeSelf());
}

}  // namespace
}  // namespace rb
