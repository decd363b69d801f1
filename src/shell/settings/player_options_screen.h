#pragma once
// The settings screen's rows of our own options: master, music and effects volume
// sliders, the speed unit, the HUD size, the left-handed layout and camera shake. Each
// change is stored at once under its key (player_options.h); what the HUD, the sound
// mix and the camera make of it is theirs. The rows show the stored values each time
// the screen opens.

#include "platform/core/behaviour.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "shell/settings/player_options.h"

namespace rb {

class PlayerOptionsScreen : public Behaviour {
    RB_CLASS_DECL(PlayerOptionsScreen)
  public:
    Ref<ui::Slider> MasterVolume, MusicVolume, EffectsVolume;
    Ref<ui::Text> MasterVolumeText, MusicVolumeText, EffectsVolumeText;
    Ref<ui::Text> SpeedUnitText;    // "KM/H", "MPH"
    Ref<ui::Text> HudScaleText;     // "SMALL", "MEDIUM", "LARGE"
    Ref<ui::Text> LeftHandedText;   // "ON", "OFF"
    Ref<ui::Text> CameraShakeText;  // "ON", "OFF"

    // The steppers wrap around; the switches flip.
    void SpeedUnitLeft();
    void SpeedUnitRight();
    void HudScaleLeft();
    void HudScaleRight();
    void LeftHandedSwitch();
    void CameraShakeSwitch();

    static const char* SpeedUnitName(int unit);
    static const char* HudScaleName(int scale);

  protected:
    void OnCreate() override;
    void OnActivate() override;

  private:
    void Step(const options::IntOption& option, int delta);
    void Flip(const options::IntOption& option);
    void Show();
};

}  // namespace rb
