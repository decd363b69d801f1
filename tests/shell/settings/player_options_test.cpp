// The player's options of our own: what each key reads as when absent or out of
// range, and the settings screen's rows that store them, by button and by keys.

#include "shell/settings/player_options.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/store/prefs.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

TEST(PlayerOptions, AbsentKeysReadTheirDefaultsAndStoredOnesAreKeptInRange) {
    Prefs::Use(nullptr);
    struct Case {
        const options::IntOption& option;
        int absent;
        int stored;
        int read;
    };
    const Case cases[] = {
        {options::MasterVolume, 100, 40, 40},
        {options::MusicVolume, 100, -3, 0},
        {options::EffectsVolume, 100, 250, 100},
        {options::SpeedUnit, 0, 1, 1},
        {options::HudScale, 1, 7, 2},
        {options::LeftHanded, 0, 1, 1},
        {options::CameraShake, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option.key);
        EXPECT_EQ(options::Read(c.option), c.absent);
        Prefs::SetInt(c.option.key, c.stored);
        EXPECT_EQ(options::Read(c.option), c.read);
        options::Write(c.option, c.stored);
        EXPECT_EQ(Prefs::GetInt(c.option.key), c.read) << "written clamped";
    }
    Prefs::SetInt("MasterVolume", 25);
    EXPECT_FLOAT_EQ(options::Gain(options::MasterVolume), 0.25f);
    Prefs::Use(nullptr);
}

class PlayerOptionsScreenTest : public test::GameFixture {
  protected:
    void OpenSettings() {
        Do("advance 2.8");
        ASSERT_EQ(Cmd("scene"), "Mainmenu");
        Do("click SettingBtn");
        ASSERT_EQ(Cmd("active Setting_Panel"), "1");
    }
    std::string Rows() {
        std::string out;
        for (const char* label :
             {"MasterVolumeText", "MusicVolumeText", "EffectsVolumeText", "SpeedUnitText",
              "HudScaleText", "LeftHandedText", "CameraShakeText"}) {
            if (!out.empty()) out += ' ';
            out += Cmd(std::string("text ") + label);
        }
        return out;
    }
    std::string Stored() {
        std::string out;
        for (const char* key : {"MasterVolume", "MusicVolume", "EffectsVolume", "SpeedUnit",
                                "HudScale", "LeftHanded", "CameraShake"}) {
            if (!out.empty()) out += ' ';
            out += Cmd(std::string("pref int ") + key);
        }
        return out;
    }
};

TEST_F(PlayerOptionsScreenTest, EachRowStoresItsKeyAndTheScreenShowsItAfterARelaunch) {
    StartGame();
    OpenSettings();
    EXPECT_EQ(Rows(), "100 100 100 KM/H MEDIUM OFF ON");
    EXPECT_EQ(Stored(), "0 0 0 0 0 0 0") << "nothing written before the player changes it";

    Do("click SpeedUnitRight");
    EXPECT_EQ(Cmd("text SpeedUnitText"), "MPH");
    Do("click SpeedUnitRight");  // two units: round again
    Do("click SpeedUnitLeft");
    Do("click HudScaleLeft");
    Do("click HudScaleLeft");  // from small round to large
    Do("click LeftHandedBtn");
    Do("click CameraShakeBtn");
    // The volumes by keys, as a pad player sets them: from SOUND across to the music
    // slider level with it, two steps down; then up to the master slider, one step.
    EXPECT_EQ(Cmd("focus"), "Canvas/Setting_Panel/SoundBtn");
    PressKey("right");
    EXPECT_EQ(Cmd("focus"), "Canvas/Setting_Panel/MusicVolume");
    PressKey("left");
    PressKey("left");
    PressKey("up");
    PressKey("left");
    EXPECT_EQ(Rows(), "95 90 100 MPH LARGE ON OFF");
    EXPECT_EQ(Stored(), "95 90 0 1 2 1 0");

    // The screen of the next launch reads them back.
    StartGame();
    OpenSettings();
    EXPECT_EQ(Rows(), "95 90 100 MPH LARGE ON OFF");
    // The screen's own rows are still there and still work.
    Do("click RightQuality");
    EXPECT_EQ(Cmd("pref int QualityIndex"), "1");
}

}  // namespace
}  // namespace rb
