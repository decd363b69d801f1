// The settings screen: sound, music, graphics quality and driving controls, one row
// each, and the row of detailed control layouts.

#include "content/shell/shell_content.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/settings/setting_sctript.h"

namespace rb {

namespace {

constexpr Color kOn{0.36f, 0.70f, 0.30f, 1};
constexpr Color kOff{0.75f, 0.25f, 0.20f, 1};

float RowY(int row) {
    return 0.74f - 0.15f * static_cast<float>(row);
}

void RowTitle(GameObject& panel, int row, const char* name, const char* caption) {
    MakeLabel(panel, name, caption, 32, Place::At(0.22f, RowY(row), 260, 50), palette::Sand);
}

// A switch showing an off and an on indicator and its state as text.
void Switch(GameObject& panel, SettingSctript& settings, int row, const char* button,
            const char* operation, Ref<GameObject>& off, Ref<GameObject>& on, Ref<ui::Text>& text) {
    ui::Button* b = MakeButton(panel, button, "", Place::At(0.55f, RowY(row), 240, 70));
    Bind(*b, settings, operation);
    GameObject& g = b->gameObject();
    const std::string name = button;
    const std::string stem = name.substr(0, name.size() - 3);  // "SoundBtn" -> "Sound"
    GameObject* offIcon = MakePanel(g, stem + "Off", kOff, Place::At(0.18f, 0.5f, 44, 44));
    GameObject* onIcon = MakePanel(g, stem + "ON", kOn, Place::At(0.18f, 0.5f, 44, 44));
    ui::Text* label =
        MakeLabel(g, stem + "Text", "ON", 30, Place::At(0.62f, 0.5f, 140, 50), palette::Night);
    for (GameObject* o : {offIcon, onIcon, &label->gameObject()})
        if (auto* graphic = o->GetComponent<ui::Graphic>()) graphic->raycastTarget = false;
    offIcon->SetActive(false);  // the scene's look: on
    off = offIcon;
    on = onIcon;
    text = label;
}

// "<" value ">" with the value's label in the middle.
void Stepper(GameObject& panel, SettingSctript& settings, int row, const char* left,
             const char* right, const char* labelName, const char* initial, Ref<ui::Text>& label) {
    Bind(*MakeButton(panel, left, "<", Place::At(0.42f, RowY(row), 70, 70)), settings, left);
    label = MakeLabel(panel, labelName, initial, 32, Place::At(0.55f, RowY(row), 240, 50));
    Bind(*MakeButton(panel, right, ">", Place::At(0.68f, RowY(row), 70, 70)), settings, right);
}

}  // namespace

SettingsScreen BuildSettingsPanel(GameObject& canvas, ui::Button* opener) {
    auto* settings = canvas.scene().CreateObject("SettingSctript")->AddComponent<SettingSctript>();
    GameObject* panel = MakePanel(canvas, "Setting_Panel", palette::Panel, Place::Fill());
    MakeLabel(*panel, "Title", "SETTINGS", 48, Place::At(0.5f, 0.9f, 600, 70), palette::Sand);

    RowTitle(*panel, 0, "SoundTitle", "SOUND");
    Switch(*panel, *settings, 0, "SoundBtn", "Sounds", settings->SoundOff, settings->SoundON,
           settings->SoundText);
    RowTitle(*panel, 1, "MusicTitle", "MUSIC");
    Switch(*panel, *settings, 1, "MusicBtn", "Music", settings->MusicOff, settings->MusicON,
           settings->MusicText);
    RowTitle(*panel, 2, "QualityTitle", "GRAPHICS");
    Stepper(*panel, *settings, 2, "LeftQuality", "RightQuality", "QualityText", "LOW",
            settings->QualityText);
    RowTitle(*panel, 3, "ControlsTitle", "CONTROLS");
    Stepper(*panel, *settings, 3, "LeftBtn", "RightBtn", "Controls", "BUTTONS", settings->Controls);

    // The detailed layouts, in JaroSetting's numbering.
    static constexpr const char* kLayouts[] = {"ARROWS", "ARROWS+", "TILT",
                                               "WHEEL",  "WHEEL+",  "TILT+"};
    MakeLabel(*panel, "LayoutTitle", "LAYOUT", 28, Place::At(0.5f, 0.22f, 400, 40), palette::Muted);
    for (int i = 0; i < 6; ++i) {
        ui::Button* b = MakeButton(*panel, Cat("Layout[", i, "]"), kLayouts[i],
                                   Place::At(0.2f + 0.12f * static_cast<float>(i), 0.13f, 140, 60));
        Bind(*b, *settings, "JaroSetting", i);
    }

    ui::Button* back = MakeButton(*panel, "CloseSetting", "BACK", Place::At(0.9f, 0.9f, 180, 70));
    BindShow(*back, *panel, false);
    if (opener) BindShow(*opener, *panel, true);
    panel->SetActive(false);
    return {settings, panel};
}

ui::Button* BuildSettingsButton(GameObject& parent, const Place& place) {
    return MakeButton(parent, "SettingBtn", "SETTINGS", place);
}

}  // namespace rb
