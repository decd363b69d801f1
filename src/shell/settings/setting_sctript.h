#pragma once
// The settings screen: sound effects and music on or off, three graphics-quality
// levels, the driving control scheme and its detailed layouts, all kept in the
// settings store; and the row of garage customization buttons that the per-car
// controller shows or hides.
//
// The arrows start from the first position on every creation of the screen, not from
// what is stored, and a stored "Sound" or "Music" of 0 does not mute the sound
// manager after a restart: its flags start as the scene sets them.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace rb {

class SoundManagerTassel_9;

class SettingSctript : public Behaviour {
    RB_CLASS_DECL(SettingSctript)
  public:
    static inline Ref<SettingSctript> Instance;

    Ref<GameObject> SoundOff, SoundON;
    Ref<GameObject> MusicOff, MusicON;
    Ref<ui::Text> QualityText;  // "LOW", "MEDIUM", "HIGH"
    Ref<ui::Text> SoundText;    // "ON", "OFF"
    Ref<ui::Text> MusicText;    // "ON", "OFF"
    Ref<ui::Text> Controls;     // "BUTTONS", "STEERING"
    std::vector<Ref<GameObject>> CustomizationBtn;

    void Sounds();
    void Music();
    void LeftQuality();
    void RightQuality();
    void ChangeQuality(int index);
    void LeftBtn();
    void RightBtn();
    void ChangeControls(int index);
    void JaroSetting(int i);
    void SetJaroSetting(int i);
    void SetArrow();
    void SetArrowWithSlider();
    void SetJaro();
    void SetSteering();
    void SetSteeringWithSlider();
    void SetJaroWithSlider();
    void Cus_OFF();
    void Cus_ON();
    void privacyPolicy() {}
    void MoreGames() {}
    void RateUs() {}

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;

  private:
    void ChangeValue();
    // The registered sound manager; logs an error when there is none.
    static SoundManagerTassel_9* Manager();

    int quailtyNo = 0;
    int steeringNo = 0;
};

}  // namespace rb
