/*
 * Ties the option rows to the stored options. A slider listener, stepper or switch writes the new
 * value to the store first and then calls Show, which reads every option back and refreshes all
 * rows. The screen keeps no copy of the values, so what it displays is what the store returned
 * after clamping. Sliders are hooked up once in OnCreate; the steppers and switches are bound by
 * name.
 */
#include "shell/settings/player_options_screen.h"

#include <cmath>
#include <string>

#include "platform/core/bindings.h"

namespace rb {

RB_CLASS_DEF(PlayerOptionsScreen)
RB_BINDABLE(PlayerOptionsScreen, SpeedUnitLeft);
RB_BINDABLE(PlayerOptionsScreen, SpeedUnitRight);
RB_BINDABLE(PlayerOptionsScreen, HudScaleLeft);
RB_BINDABLE(PlayerOptionsScreen, HudScaleRight);
RB_BINDABLE(PlayerOptionsScreen, LeftHandedSwitch);
RB_BINDABLE(PlayerOptionsScreen, CameraShakeSwitch);

namespace {

void Write(const Ref<ui::Text>& label, const std::string& text) {
    if (ui::Text* t = label.get()) t->text = text;
}

const char* OnOff(bool on) {
    return on ? "ON" : "OFF";
}

}  // namespace

const char* PlayerOptionsScreen::SpeedUnitName(int unit) {
    return unit == options::kMph ? "MPH" : "KM/H";
}

const char* PlayerOptionsScreen::HudScaleName(int scale) {
    static constexpr const char* kNames[] = {"SMALL", "MEDIUM", "LARGE"};
    // Clamped so that a scale outside 0..2 cannot index past the three names.
    return kNames[options::Clamp(options::HudScale, scale)];
}

void PlayerOptionsScreen::OnCreate() {
    // The listeners hold this reference instead of a raw pointer, so a change arriving after the
    // screen is gone is still stored and only the refresh is skipped.
    const Ref<PlayerOptionsScreen> self = this;
    const std::pair<Ref<ui::Slider>*, const options::IntOption*> sliders[] = {
        {&MasterVolume, &options::MasterVolume},
        {&MusicVolume, &options::MusicVolume},
        {&EffectsVolume, &options::EffectsVolume}};
    for (auto [slider, option] : sliders) {
        ui::Slider* s = slider->get();
        if (!s) continue;
        s->SetMinValue(static_cast<float>(option->min));
        s->SetMaxValue(static_cast<float>(option->max));
        s->SetWholeNumbers(true);
        // Added after the range is set, so a value change raised by the new limits cannot
        // overwrite the stored volume.
        s->onValueChanged.AddListener([self, option = option](float value) {
            options::Write(*option, static_cast<int>(std::lround(value)));
            if (PlayerOptionsScreen* screen = self.get()) screen->Show();
        });
    }
}

void PlayerOptionsScreen::OnActivate() {
    Show();
}

void PlayerOptionsScreen::Show() {
    const std::pair<const Ref<ui::Slider>*, const options::IntOption*> volumes[] = {
        {&MasterVolume, &options::MasterVolume},
        {&MusicVolume, &options::MusicVolume},
        {&EffectsVolume, &options::EffectsVolume}};
    const Ref<ui::Text>* labels[] = {&MasterVolumeText, &MusicVolumeText, &EffectsVolumeText};
    for (int i = 0; i < 3; ++i) {
        const int value = options::Read(*volumes[i].second);
        // Set without notifying: the slider's listener calls Show, so a notifying set here would
        // write the option again and re-enter this method.
        if (ui::Slider* s = volumes[i].first->get())
            s->SetValueWithoutNotify(static_cast<float>(value));
        Write(*labels[i], std::to_string(value));
    }
    Write(SpeedUnitText, SpeedUnitName(options::Read(options::SpeedUnit)));
    Write(HudScaleText, HudScaleName(options::Read(options::HudScale)));
    Write(LeftHandedText, OnOff(options::IsOn(options::LeftHanded)));
    Write(CameraShakeText, OnOff(options::IsOn(options::CameraShake)));
}

void PlayerOptionsScreen::Step(const options::IntOption& option, int delta) {
    const int span = option.max - option.min + 1;
    const int at = options::Read(option) - option.min;
    // The remainder of a negative number is negative in C++, hence the added span and second
    // remainder. With HudScale at 0 and delta -1, span is 3: -1 % 3 is -1, plus 3 is 2, so SMALL
    // steps left to LARGE.
    options::Write(option, option.min + ((at + delta) % span + span) % span);
    Show();
}

void PlayerOptionsScreen::Flip(const options::IntOption& option) {
    options::Write(option, options::IsOn(option) ? 0 : 1);
    Show();
}

void PlayerOptionsScreen::SpeedUnitLeft() {
    Step(options::SpeedUnit, -1);
}
void PlayerOptionsScreen::SpeedUnitRight() {
    Step(options::SpeedUnit, 1);
}
void PlayerOptionsScreen::HudScaleLeft() {
    Step(options::HudScale, -1);
}
void PlayerOptionsScreen::HudScaleRight() {
    Step(options::HudScale, 1);
}
void PlayerOptionsScreen::LeftHandedSwitch() {
    Flip(options::LeftHanded);
}
void PlayerOptionsScreen::CameraShakeSwitch() {
    Flip(options::CameraShake);
}

}  // namespace rb
