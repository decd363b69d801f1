/*
 * Runs the settings screen's sound, music, quality and control rows. On the first frame the stored
 * values are put on the labels, the music and the render quality. After that each press changes
 * the sound manager's flag or a local position, updates the row and writes the key at once. The
 * sound and music rows need a registered sound manager and do nothing without one; quality and
 * controls work regardless, losing only the click. The control arrows and the detailed layouts
 * both end in the "GassBtn" key, so whichever ran last decides it.
 */
#include "shell/settings/setting_sctript.h"

#include "platform/core/bindings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/quality_settings.h"
#include "platform/store/prefs.h"
#include "shell/sound/sound_manager_tassel_9.h"

namespace rb {

RB_CLASS_DEF(SettingSctript)
RB_BINDABLE(SettingSctript, Sounds);
RB_BINDABLE(SettingSctript, Music);
RB_BINDABLE(SettingSctript, LeftQuality);
RB_BINDABLE(SettingSctript, RightQuality);
RB_BINDABLE(SettingSctript, ChangeQuality);
RB_BINDABLE(SettingSctript, LeftBtn);
RB_BINDABLE(SettingSctript, RightBtn);
RB_BINDABLE(SettingSctript, ChangeControls);
RB_BINDABLE(SettingSctript, JaroSetting);
RB_BINDABLE(SettingSctript, SetJaroSetting);
RB_BINDABLE(SettingSctript, SetArrow);
RB_BINDABLE(SettingSctript, SetArrowWithSlider);
RB_BINDABLE(SettingSctript, SetJaro);
RB_BINDABLE(SettingSctript, SetSteering);
RB_BINDABLE(SettingSctript, SetSteeringWithSlider);
RB_BINDABLE(SettingSctript, SetJaroWithSlider);
RB_BINDABLE(SettingSctript, Cus_OFF);
RB_BINDABLE(SettingSctript, Cus_ON);
RB_BINDABLE(SettingSctript, privacyPolicy);
RB_BINDABLE(SettingSctript, MoreGames);
RB_BINDABLE(SettingSctript, RateUs);

namespace {

// Unset references are skipped, so a scene may leave out some of the objects.
void Show(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void Write(const Ref<ui::Text>& label, const char* text) {
    if (label) label->text = text;
}

}  // namespace

SoundManagerTassel_9* SettingSctript::Manager() {
    SoundManagerTassel_9* manager = SoundManagerTassel_9::instance.get();
    if (!manager) Log::Error("SettingSctript: no sound manager is registered");
    return manager;
}

void SettingSctript::OnCreate() {
    // The first live screen stays registered. A later one removes only its own component, not the
    // game object it sits on.
    if (Instance && Instance.get() != this) {
        Destroy(this);  // a screen from an earlier load is still in charge
        return;
    }
    Instance = this;
}

void SettingSctript::OnFirstFrame() {
    if (SoundManagerTassel_9* manager = Manager()) {
        const int sound = Prefs::GetInt("Sound");
        // OFF is shown only when the manager's flag agrees with the stored 0. If the flag is still
        // on, neither branch runs and the row keeps the look the scene gave it.
        if (!manager->soundOn && sound == 0) {
            Write(SoundText, "OFF");
            Show(SoundOff, true);
            Show(SoundON, false);
        } else if (sound == 1) {
            Write(SoundText, "ON");
            Show(SoundOff, false);
            Show(SoundON, true);
        }
        const int music = Prefs::GetInt("Music");
        if (!manager->musicnOn && music == 0) {
            Show(MusicOff, true);
            Show(MusicON, false);
            Write(MusicText, "OFF");
            manager->StopPlayingEfxBGMusicWithVolume();
        } else if (music == 1) {
            Show(MusicOff, false);
            Show(MusicON, true);
            Write(MusicText, "ON");
            // Starts nothing while the manager's musicnOn is false, because the call checks that
            // flag itself.
            manager->PlayMusicEfxBGInLoop(manager->BG1);
        }
    }
    // Outside the manager check, so the stored quality is applied even when no sound manager
    // exists.
    ChangeValue();
}

void SettingSctript::Sounds() {
    SoundManagerTassel_9* manager = Manager();
    if (!manager) return;
    const bool was = manager->soundOn;
    // The flag gates later effects only; nothing here stops one that is already sounding.
    manager->soundOn = !was;
    if (was) {
        Show(SoundOff, true);
        Show(SoundON, false);
        Write(SoundText, "OFF");
        Prefs::SetInt("Sound", 0);
    } else {
        Show(SoundOff, false);
        Show(SoundON, true);
        Write(SoundText, "ON");
        Prefs::SetInt("Sound", 1);
    }
}

void SettingSctript::Music() {
    SoundManagerTassel_9* manager = Manager();
    if (!manager) return;
    const bool was = manager->musicnOn;
    // Flipped before the branches because PlayMusicEfxBGInLoop returns early while the flag is
    // false; setting it afterwards would leave the music silent when it is switched on.
    manager->musicnOn = !was;
    if (was) {
        Show(MusicOff, true);
        Show(MusicON, false);
        Write(MusicText, "OFF");
        Prefs::SetInt("Music", 0);
        manager->StopPlayingEfxBGMusicWithVolume();
    } else {
        Show(MusicOff, false);
        Show(MusicON, true);
        Prefs::SetInt("Music", 1);
        Write(MusicText, "ON");
        manager->PlayMusicEfxBGInLoop(manager->BG1);
    }
}

void SettingSctript::LeftQuality() {
    // Wraps over the three levels: from 0 (LOW) the left arrow goes to 2 (HIGH), and from 2 to 1.
    quailtyNo = quailtyNo == 0 ? 2 : quailtyNo - 1;
    ChangeQuality(quailtyNo);
    if (SoundManagerTassel_9* manager = Manager()) manager->PlaySingle(manager->click);
}

void SettingSctript::RightQuality() {
    // Counts from the local position, not from the stored level: with 2 stored, the first right
    // press on a new screen goes from 0 to 1 and selects MEDIUM.
    quailtyNo = quailtyNo == 2 ? 0 : quailtyNo + 1;
    ChangeQuality(quailtyNo);
    if (SoundManagerTassel_9* manager = Manager()) manager->PlaySingle(manager->click);
}

void SettingSctript::ChangeQuality(int index) {
    static constexpr const char* kNames[] = {"LOW", "MEDIUM", "HIGH"};
    // Keeps the index inside kNames; outside 0..2 the label and the render level stay as they
    // were.
    if (index >= 0 && index <= 2) {
        Write(QualityText, kNames[index]);
        QualitySettings::SetQualityLevel(index);
    }
    // Stored as given, even a level the screen cannot show.
    Prefs::SetInt("QualityIndex", index);
}

void SettingSctript::ChangeValue() {
    // Goes through ChangeQuality, which also writes the same index back. quailtyNo is left alone.
    ChangeQuality(Prefs::GetInt("QualityIndex"));
}

void SettingSctript::LeftBtn() {
    // With two positions, either arrow simply swaps 0 and 1.
    steeringNo = steeringNo == 0 ? 1 : steeringNo - 1;
    ChangeControls(steeringNo);
    if (SoundManagerTassel_9* manager = Manager()) manager->PlaySingle(manager->click);
}

void SettingSctript::RightBtn() {
    steeringNo = steeringNo == 1 ? 0 : steeringNo + 1;
    ChangeControls(steeringNo);
    if (SoundManagerTassel_9* manager = Manager()) manager->PlaySingle(manager->click);
}

void SettingSctript::ChangeControls(int index) {
    // An index other than 0 or 1 changes neither the label nor the stored key.
    if (index == 1) {
        Write(Controls, "STEERING");
        Prefs::SetInt("GassBtn", 1);
        Log::Info("STEERING");
    } else if (index == 0) {
        Write(Controls, "BUTTONS");
        Prefs::SetInt("GassBtn", 0);
        Log::Info("BUTTONS");
    }
}

void SettingSctript::JaroSetting(int i) {
    // The layout number is stored as given; SetJaroSetting then derives "GassBtn" from it and
    // ignores numbers outside 0..5.
    Prefs::SetInt("JaroSeting", i);
    Log::Info(std::to_string(Prefs::GetInt("JaroSeting")));
    SetJaroSetting(i);
}

void SettingSctript::SetJaroSetting(int i) {
    // Layouts 1, 4 and 5, the ones with a slider, set "GassBtn" to 1; layouts 0, 2 and 3 set it to
    // 0. Choosing 4, for example, stores "JaroSeting" 4 and "GassBtn" 1.
    switch (i) {
        case 0:
            SetArrow();
            break;
        case 1:
            SetArrowWithSlider();
            break;
        case 2:
            SetJaro();
            break;
        case 3:
            SetSteering();
            break;
        case 4:
            SetSteeringWithSlider();
            break;
        case 5:
            SetJaroWithSlider();
            break;
        default:
            break;
    }
}

void SettingSctript::SetArrow() {
    Prefs::SetInt("GassBtn", 0);
}
void SettingSctript::SetArrowWithSlider() {
    Prefs::SetInt("GassBtn", 1);
}
void SettingSctript::SetJaro() {
    Prefs::SetInt("GassBtn", 0);
}
void SettingSctript::SetSteering() {
    Prefs::SetInt("GassBtn", 0);
}
void SettingSctript::SetSteeringWithSlider() {
    Prefs::SetInt("GassBtn", 1);
}
void SettingSctript::SetJaroWithSlider() {
    Prefs::SetInt("GassBtn", 1);
}

void SettingSctript::Cus_OFF() {
    for (Ref<GameObject>& b : CustomizationBtn) Show(b, false);
}

void SettingSctript::Cus_ON() {
    for (Ref<GameObject>& b : CustomizationBtn) Show(b, true);
}

}  // namespace rb
