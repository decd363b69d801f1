// The settings screen: sound, music, graphics quality and driving controls, one row
// each, and the row of detailed control layouts; beside them our own options: the
// three volumes, the speed unit, the HUD size, the left-handed layout and camera shake.

#include "content/shell/shell_content.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "shell/settings/player_options_screen.h"
#include "shell/settings/setting_sctript.h"

namespace rb {

namespace {

constexpr Color kOn{0.36f, 0.70f, 0.30f, 1};
constexpr Color kOff{0.75f, 0.25f, 0.20f, 1};

// The left column: the screen's own rows.
constexpr float kTitleX = 0.13f, kControlX = 0.33f;
// The right column: our options, in narrower rows.
constexpr float kOptionTitleX = 0.6f, kOptionX = 0.835f;

// Centre of a left-column row as a fraction of the panel's height, counted down from the top: row
// 0 sits at 0.74 and row 3 at 0.74 - 0.45 = 0.29, above the layout buttons at 0.13.
float RowY(int row) {
    return 0.74f - 0.15f * static_cast<float>(row);
}
// The same for the right column, packed tighter for its seven rows: row 6 lands at 0.79 - 0.522 =
// 0.268. On the 720-pixel reference height one step is about 63 pixels, against buttons 52 high.
float OptionY(int row) {
    return 0.79f - 0.087f * static_cast<float>(row);
}

void RowTitle(GameObject& panel, int row, const char* name, const char* caption) {
    MakeLabel(panel, name, caption, 32, Place::At(kTitleX, RowY(row), 260, 50), palette::Sand);
}

// A switch showing an off and an on indicator and its state as text.
void Switch(GameObject& panel, SettingSctript& settings, int row, const char* button,
            const char* operation, Ref<GameObject>& off, Ref<GameObject>& on, Ref<ui::Text>& text) {
    ui::Button* b = MakeButton(panel, button, "", Place::At(kControlX, RowY(row), 240, 70));
    Bind(*b, settings, operation);
    GameObject& g = b->gameObject();
    const std::string name = button;
    // The stem names the three children, so the button name has to end in a three-letter suffix:
    // "MusicBtn" gives MusicOff, MusicON and MusicText.
    const std::string stem = name.substr(0, name.size() - 3);  // "SoundBtn" -> "Sound"
    // Both indicators share one spot, so just one of them should be active at a time.
    GameObject* offIcon = MakePanel(g, stem + "Off", kOff, Place::At(0.18f, 0.5f, 44, 44));
    GameObject* onIcon = MakePanel(g, stem + "ON", kOn, Place::At(0.18f, 0.5f, 44, 44));
    ui::Text* label =
        MakeLabel(g, stem + "Text", "ON", 30, Place::At(0.62f, 0.5f, 140, 50), palette::Night);
    // The children lie on top of the button; taken out of raycasts, they leave the click to it.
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
    const float y = RowY(row);
    // Each arrow's object name doubles as the operation it calls, so renaming one also changes
    // what it is bound to. With the centre at 0.33 the arrows stand at 0.22 and 0.44.
    Bind(*MakeButton(panel, left, "<", Place::At(kControlX - 0.11f, y, 70, 70)), settings, left);
    label = MakeLabel(panel, labelName, initial, 32, Place::At(kControlX, y, 240, 50));
    Bind(*MakeButton(panel, right, ">", Place::At(kControlX + 0.11f, y, 70, 70)), settings, right);
}

void OptionTitle(GameObject& panel, int row, const std::string& name, const char* caption) {
    MakeLabel(panel, name + "Title", caption, 24, Place::At(kOptionTitleX, OptionY(row), 240, 44),
              palette::Sand);
}

// A volume slider with its number beside it.
void VolumeRow(GameObject& panel, int row, const char* name, const char* caption,
               Ref<ui::Slider>& slider, Ref<ui::Text>& number) {
    // Attaches no listener: the slider and its number are only handed over through the two refs,
    // which BuildOptionRows points at fields of PlayerOptionsScreen.
    OptionTitle(panel, row, name, caption);
    const float y = OptionY(row);
    ui::Slider* s = ui::CreateSlider(panel, name, {200, 26});
    // CreateSlider is given a size but no Place, so the anchor is set afterwards on its rect; 0.81
    // leaves room for the number at 0.95.
    if (auto* rect = s->gameObject().GetComponent<ui::UiRect>()) rect->SetAnchor({0.81f, y});
    if (GameObject* back = s->gameObject().FindChild("Background"))
        back->GetComponent<ui::Image>()->color = palette::Night;
    if (GameObject* fill = s->gameObject().FindChild("Fill Area/Fill"))
        fill->GetComponent<ui::Image>()->color = palette::Sand;
    slider = s;
    number = MakeLabel(panel, std::string(name) + "Text", "100", 24, Place::At(0.95f, y, 70, 44),
                       palette::White);
}

// "<" value ">" for an option with a few named values.
void OptionStepper(GameObject& panel, PlayerOptionsScreen& options, int row,
                   const std::string& name, const char* caption, Ref<ui::Text>& label) {
    OptionTitle(panel, row, name, caption);
    const float y = OptionY(row);
    // One stem yields the names: "SpeedUnit" binds SpeedUnitLeft and SpeedUnitRight and names the
    // value label SpeedUnitText, so the stem must match the operations of PlayerOptionsScreen.
    Bind(*MakeButton(panel, name + "Left", "<", Place::At(kOptionX - 0.095f, y, 56, 52)), options,
         name + "Left");
    label = MakeLabel(panel, name + "Text", "", 26, Place::At(kOptionX, y, 160, 44));
    Bind(*MakeButton(panel, name + "Right", ">", Place::At(kOptionX + 0.095f, y, 56, 52)), options,
         name + "Right");
}

// An on/off option: the button shows its state.
void OptionSwitch(GameObject& panel, PlayerOptionsScreen& options, int row, const std::string& name,
                  const char* caption, Ref<ui::Text>& label) {
    OptionTitle(panel, row, name, caption);
    ui::Button* b = MakeButton(panel, name + "Btn", "", Place::At(kOptionX, OptionY(row), 240, 52));
    // The suffixes differ: the object is LeftHandedBtn but the operation is LeftHandedSwitch. The
    // label fills the button and ignores raycasts, so the click reaches the button.
    Bind(*b, options, name + "Switch");
    label = MakeLabel(b->gameObject(), name + "Text", "", 26, Place::Fill(), palette::Night);
    label->raycastTarget = false;
}

// The component goes on the panel before the rows, since each row needs it or its fields. The row
// number fixes the height, so a new row in the middle means renumbering those after it.
void BuildOptionRows(GameObject& panel) {
    auto* options = panel.AddComponent<PlayerOptionsScreen>();
    VolumeRow(panel, 0, "MasterVolume", "MASTER VOLUME", options->MasterVolume,
              options->MasterVolumeText);
    VolumeRow(panel, 1, "MusicVolume", "MUSIC VOLUME", options->MusicVolume,
              options->MusicVolumeText);
    VolumeRow(panel, 2, "EffectsVolume", "EFFECTS VOLUME", options->EffectsVolume,
              options->EffectsVolumeText);
    OptionStepper(panel, *options, 3, "SpeedUnit", "SPEED UNIT", options->SpeedUnitText);
    OptionStepper(panel, *options, 4, "HudScale", "HUD SIZE", options->HudScaleText);
    OptionSwitch(panel, *options, 5, "LeftHanded", "LEFT-HANDED", options->LeftHandedText);
    OptionSwitch(panel, *options, 6, "CameraShake", "CAMERA SHAKE", options->CameraShakeText);
}

}  // namespace

// Builds the whole screen and returns its controller and panel. SettingSctript gets an object of
// its own, so hiding the panel leaves that object alone, while PlayerOptionsScreen sits on the
// panel itself. With a null `opener` nothing here shows the panel.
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
    BuildOptionRows(*panel);

    // The detailed layouts, in JaroSetting's numbering.
    static constexpr const char* kLayouts[] = {"ARROWS", "ARROWS+", "TILT",
                                               "WHEEL",  "WHEEL+",  "TILT+"};
    MakeLabel(*panel, "LayoutTitle", "LAYOUT", 28, Place::At(0.5f, 0.22f, 400, 40), palette::Muted);
    // The index goes to JaroSetting as the argument, so the order of kLayouts decides which
    // caption goes with which number, and the loop count has to match its length. Centres run from
    // 0.2 to 0.8; a step of 0.12 is about 154 reference pixels for a width of 140.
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

// Makes only the button, with no click action; BuildSettingsPanel adds that when it gets the
// button as `opener`.
ui::Button* BuildSettingsButton(GameObject& parent, const Place& place) {
    return MakeButton(parent, "SettingBtn", "SETTINGS", place);
}

}  // namespace rb
