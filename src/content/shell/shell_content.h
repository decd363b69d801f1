#pragma once
// The shell's objects in the scenes: the sound manager and the advert and services
// starters (in the first scene, kept for the run), the settings screen with the
// button that opens it, and the rewarded-video request of the gameplay HUD.

#include "content/ui/ui_builder.h"

namespace rb {

class GameObject;
class RewardedVideoRequest;
class Scene;
class SettingSctript;
class SoundManagerTassel_9;

// "SoundManagerTassel_9" with its four sources and every clip.
SoundManagerTassel_9* BuildSoundManager(Scene& scene);

// "PloverInitialization", "PloverDemoScript", "HarrowInitialization" and the
// "DeviceLogUI" label on `canvas`.
void BuildAdvertStarters(Scene& scene, GameObject& canvas);

struct SettingsScreen {
    SettingSctript* settings;
    GameObject* panel;
};
// A "SettingBtn" under `parent`. Build it before the panel, so the open panel covers it.
ui::Button* BuildSettingsButton(GameObject& parent, const Place& place);
// The hidden "Setting_Panel" on `canvas`, run by a "SettingSctript" object of the
// canvas's scene, opened by `opener`. The garage adds its customization buttons to
// CustomizationBtn.
SettingsScreen BuildSettingsPanel(GameObject& canvas, ui::Button* opener);

// "RewardedVideoRequest" with its "NoVideoMessage" on `canvas`; the HUD's reward
// buttons call its Watch with their kind.
RewardedVideoRequest* BuildRewardedVideoRequest(GameObject& canvas);

// Clicking `button` shows (or hides) `object`: the scene's own wiring, like a panel's
// open and close buttons.
void BindShow(ui::Button& button, GameObject& object, bool show);

}  // namespace rb
