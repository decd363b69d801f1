// The settings screen in the garage and the gameplay HUD, driven through its buttons.

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/render/quality_settings.h"
#include "shell/settings/setting_sctript.h"
#include "shell/sound/sound_manager_tassel_9.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

using test::GameFixture;

class SettingsScreenTest : public GameFixture {
  protected:
    SoundManagerTassel_9* sound = nullptr;

    // The splash has had its first frame: the sound manager is up and the device's
    // quality is stored; the menu is not loaded yet.
    void StartAndSplash(SessionOptions options) {
        StartGame(options);
        Do("frames 1");
        sound = SoundManagerTassel_9::instance.get();
        ASSERT_NE(sound, nullptr);
    }
    void StartAndSplash() { StartAndSplash(Options()); }
    // The garage, after the settings screen's first frame, with the screen open.
    void ToSettings() {
        Do("advance 2.8");
        ASSERT_EQ(Cmd("scene"), "Mainmenu");
        Do("click SettingBtn");
        ASSERT_EQ(Cmd("active Setting_Panel"), "1");
    }
    // "SoundText 1 0": the label, then whether the off and on indicators show.
    std::string Row(const std::string& stem) {
        return Cmd("text " + stem + "Text") + " " + Cmd("active " + stem + "Off") + " " +
               Cmd("active " + stem + "ON");
    }
    bool MenuMusicPlays() {
        const AudioSource& bg = *sound->efxBackgrondSource;
        return bg.isPlaying() && bg.clip == sound->BG1;
    }
};

TEST_F(SettingsScreenTest, FirstFrameShowsTheStoredSoundOnlyWhereBothAgree) {
    struct Case {
        bool soundOn;
        int stored;
        std::string row;
    };
    // The scene's own look is "ON 0 1"; only a manager already off with 0 stored shows off.
    for (const Case& c :
         {Case{false, 0, "OFF 1 0"}, Case{true, 0, "ON 0 1"}, Case{true, 1, "ON 0 1"},
          Case{false, 1, "ON 0 1"}, Case{false, 5, "ON 0 1"}}) {
        StartAndSplash();
        sound->soundOn = c.soundOn;
        Do("setpref int Sound " + std::to_string(c.stored));
        ToSettings();
        EXPECT_EQ(Row("Sound"), c.row) << c.soundOn << " " << c.stored;
        EXPECT_EQ(sound->soundOn, c.soundOn);
    }
}

TEST_F(SettingsScreenTest, FirstFrameShowsTheStoredMusicAndStartsOrStopsIt) {
    struct Case {
        bool musicOn;
        int stored;
        std::string row;
        bool plays;
    };
    for (const Case& c : {Case{false, 0, "OFF 1 0", false}, Case{true, 1, "ON 0 1", true},
                          // the menu started it and a stored 0 alone does not stop it
                          Case{true, 0, "ON 0 1", true},
                          // shown as on, but the manager's flag keeps the music off
                          Case{false, 1, "ON 0 1", false}}) {
        StartAndSplash();
        sound->musicnOn = c.musicOn;
        Do("setpref int Music " + std::to_string(c.stored));
        ToSettings();
        EXPECT_EQ(Row("Music"), c.row) << c.musicOn << " " << c.stored;
        EXPECT_EQ(MenuMusicPlays(), c.plays) << c.musicOn << " " << c.stored;
    }
}

TEST_F(SettingsScreenTest, StoredOffDoesNotMuteAfterARestart) {
    StartAndSplash();
    ToSettings();
    Do("click SoundBtn");
    Do("click MusicBtn");
    ASSERT_EQ(Cmd("pref int Sound") + Cmd("pref int Music"), "00");

    StartAndSplash();  // a new launch on the same data
    EXPECT_TRUE(sound->soundOn);
    EXPECT_TRUE(sound->musicnOn);
    ToSettings();
    EXPECT_EQ(Row("Sound"), "ON 0 1");
    EXPECT_EQ(Row("Music"), "ON 0 1");
    Do("click RightQuality");
    EXPECT_EQ(sound->efxSource->clip, sound->click);
    EXPECT_TRUE(sound->efxSource->isPlaying());
}

TEST_F(SettingsScreenTest, TogglingSoundTwiceStoresOffThenOnAndEndsEnabled) {
    StartAndSplash();
    ToSettings();
    Do("click SoundBtn");
    EXPECT_EQ(Cmd("pref int Sound"), "0");
    EXPECT_FALSE(sound->soundOn);
    EXPECT_EQ(Row("Sound"), "OFF 1 0");
    Do("click SoundBtn");
    EXPECT_EQ(Cmd("pref int Sound"), "1");
    EXPECT_TRUE(sound->soundOn);
    EXPECT_EQ(Row("Sound"), "ON 0 1");
}

TEST_F(SettingsScreenTest, SwitchingMusicOffStopsItAndOnPlaysTheMenuMusicAtATenth) {
    StartAndSplash();
    ToSettings();
    Do("click MusicBtn");
    EXPECT_EQ(Cmd("pref int Music"), "0");
    EXPECT_EQ(Row("Music"), "OFF 1 0");
    EXPECT_FALSE(sound->efxBackgrondSource->isPlaying());
    Do("click MusicBtn");
    EXPECT_EQ(Cmd("pref int Music"), "1");
    EXPECT_EQ(Row("Music"), "ON 0 1");
    EXPECT_TRUE(MenuMusicPlays());
    EXPECT_FLOAT_EQ(sound->efxBackgrondSource->volume, 0.1f);
    EXPECT_TRUE(sound->efxBackgrondSource->loop);
}

TEST_F(SettingsScreenTest, QualityArrowsStartFromTheFirstPositionAndWrap) {
    struct Press {
        const char* arrow;
        const char* shown;
        int level;
    };
    const Press right[] = {
        {"RightQuality", "MEDIUM", 1}, {"RightQuality", "HIGH", 2}, {"RightQuality", "LOW", 0}};
    const Press left[] = {{"LeftQuality", "HIGH", 2}, {"LeftQuality", "MEDIUM", 1}};
    for (const auto& presses : {std::vector<Press>(std::begin(right), std::end(right)),
                                std::vector<Press>(std::begin(left), std::end(left))}) {
        StartAndSplash();
        ToSettings();
        for (const Press& p : presses) {
            sound->StopPlaySingle();
            Do(std::string("click ") + p.arrow);
            EXPECT_EQ(Cmd("text QualityText"), p.shown) << p.arrow;
            EXPECT_EQ(Cmd("pref int QualityIndex"), std::to_string(p.level)) << p.arrow;
            EXPECT_EQ(QualitySettings::GetQualityLevel(), p.level) << p.arrow;
            EXPECT_EQ(sound->efxSource->clip, sound->click) << p.arrow;
            EXPECT_TRUE(sound->efxSource->isPlaying()) << p.arrow;
        }
    }
}

TEST_F(SettingsScreenTest, FirstFrameAppliesTheStoredQuality) {
    // This device stores 1 but runs preset 0 from the splash; the screen lifts it to 1.
    SessionOptions device = Options();
    device.device.systemMemoryMB = 2048;
    device.device.graphicsMemoryMB = 512;
    device.device.processorCount = 8;
    StartAndSplash(device);
    ASSERT_EQ(Cmd("pref int QualityIndex"), "1");
    ASSERT_EQ(QualitySettings::GetQualityLevel(), 0);
    ToSettings();
    EXPECT_EQ(Cmd("text QualityText"), "MEDIUM");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);

    // A level the screen does not know changes neither label nor preset and stays stored.
    StartAndSplash(device);
    Do("setpref int QualityIndex 7");
    ToSettings();
    EXPECT_EQ(Cmd("text QualityText"), "LOW");  // as the scene has it
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(Cmd("pref int QualityIndex"), "7");
}

TEST_F(SettingsScreenTest, ControlArrowsToggleBetweenButtonsAndSteering) {
    StartAndSplash();
    ToSettings();
    Do("click LeftBtn");
    EXPECT_EQ(Cmd("text Controls"), "STEERING");
    EXPECT_EQ(Cmd("pref int GassBtn"), "1");
    EXPECT_TRUE(Log::Contains("STEERING"));
    Do("click LeftBtn");
    EXPECT_EQ(Cmd("text Controls"), "BUTTONS");
    EXPECT_EQ(Cmd("pref int GassBtn"), "0");
    Do("click RightBtn");
    EXPECT_EQ(Cmd("text Controls"), "STEERING");
    EXPECT_EQ(sound->efxSource->clip, sound->click);
}

TEST_F(SettingsScreenTest, LayoutsStoreTheirNumberAndSelectTheirScheme) {
    StartAndSplash();
    ToSettings();
    struct Case {
        int layout;
        int scheme;  // "GassBtn" after it; 7 is what was stored before: unchanged
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 0}, Case{3, 0}, Case{4, 1}, Case{5, 1},
                          Case{6, 7}, Case{-1, 7}}) {
        Do("setpref int GassBtn 7");
        Log::ClearCaptured();
        if (c.layout >= 0 && c.layout <= 5)
            Do("click Layout[" + std::to_string(c.layout) + "]");
        else
            Do("call SettingSctript.JaroSetting " + std::to_string(c.layout));
        EXPECT_EQ(Cmd("pref int JaroSeting"), std::to_string(c.layout));
        EXPECT_EQ(Cmd("pref int GassBtn"), std::to_string(c.scheme)) << c.layout;
        // The value read back is logged on a line of its own.
        bool logged = false;
        for (const LogLine& line : Log::TakeCaptured())
            logged = logged || line.text == std::to_string(c.layout);
        EXPECT_TRUE(logged) << c.layout;
    }
}

TEST_F(SettingsScreenTest, GameplayHudOpensAFreshSettingsScreen) {
    StartAndSplash();
    Do("advance 2.8");
    Do("click StartBtn");
    Do("click ModeSelection/Forest");
    Do("advance 1.6");
    ASSERT_EQ(Cmd("scene"), "Gameplay");
    Do("frames 1");
    EXPECT_EQ(Cmd("active Setting_Panel"), "0");
    Do("click PauseBtn");  // the settings button is on the pause panel
    Do("click SettingBtn");
    EXPECT_EQ(Cmd("active Setting_Panel"), "1");
    Do("click RightQuality");  // the arrows start over with the new screen
    EXPECT_EQ(Cmd("text QualityText"), "MEDIUM");
    Do("click CloseSetting");
    EXPECT_EQ(Cmd("active Setting_Panel"), "0");
    ASSERT_TRUE(SettingSctript::Instance);
    EXPECT_EQ(&SettingSctript::Instance->gameObject().scene(), session->engine().activeScene());
}

}  // namespace
}  // namespace rb
