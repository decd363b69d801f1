// The garage: coin balance, the drive button, the environment choice and the loading
// panel. The car list and the shop join it with the garage.

#include "content/garage/garage_content.h"
#include "content/scenes/scenes.h"
#include "content/shell/shell_content.h"
#include "content/ui/focus_screens.h"
#include "content/ui/tips.h"
#include "content/ui/ui_builder.h"
#include "gameplay/missions/run_records.h"
#include "garage/menu/mian_menu.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/new_behaviour_script.h"

namespace rb {

namespace {

// The medals held in an environment, under its tile.
void AddMedalCounts(GameObject& panel, int env, const Place& place) {
    ui::Text* text = MakeLabel(panel, Cat("Medals", env), "", 16, place, palette::Sand);
    text->raycastTarget = false;
    auto* line = text->gameObject().AddComponent<MedalCountLine>();
    line->env = env;
    line->text = text;
}

void BuildModeSelection(GameObject& canvas, MianMenu& menu, NewBehaviourScript& spare) {
    GameObject* panel = MakePanel(canvas, "ModeSelection", palette::Panel, Place::Fill());
    MakeLabel(*panel, "Title", "CHOOSE AN ENVIRONMENT", 48, Place::At(0.5f, 0.85f, 1000, 70));
    const char* names[] = {"Forest", "Sand", "Snow", "Stunt"};
    const char* captions[] = {"FOREST", "SAND", "SNOW", "STUNT"};
    const Color colors[] = {palette::Olive, palette::Sand, palette::Ice, palette::Rust};
    for (int mode = 0; mode < 4; ++mode) {
        ui::Button* b = MakeButton(*panel, names[mode], captions[mode],
                                   Place::At(0.2f + 0.2f * mode, 0.5f, 220, 220), colors[mode]);
        // A caption that fits the tile on one line.
        if (GameObject* label = b->gameObject().FindChild("Text"))
            if (auto* caption = label->GetComponent<ui::Text>()) caption->fontSize = 36;
        Bind(*b, spare, "Mode_Selection", mode);  // remembers the first pick
        Bind(*b, menu, "Mode_Selection", mode);
        AddMedalCounts(*panel, mode, Place::At(0.2f + 0.2f * mode, 0.3f, 230, 30));
    }
    // Changed their mind: back to the garage.
    BindShow(*MakeButton(*panel, "BACK", "BACK", Place::At(0.5f, 0.15f, 220, 70), palette::Muted),
             *panel, false);
    panel->SetActive(false);
    menu.ModeSelection = panel;
}

void BuildLoadingPanel(GameObject& canvas, MianMenu& menu) {
    GameObject* panel = MakePanel(canvas, "Loading_Panel", palette::Night, Place::Fill());
    MakeLabel(*panel, "Title", "LOADING...", 56, Place::At(0.5f, 0.55f, 800, 80), palette::Sand);
    menu.text = MakeLabel(*panel, "text", "", 28, Place::At(0.5f, 0.2f, 1100, 60));
    menu.Info.Check_Reward = GarageLoadingTips();
    panel->SetActive(false);
    menu.Loading_Panel = panel;
}

}  // namespace

void BuildMainmenuScene(Scene& scene) {
    auto* menu = scene.CreateObject("MianMenu")->AddComponent<MianMenu>();
    auto* spare = scene.CreateObject("NewBehaviourScript")->AddComponent<NewBehaviourScript>();

    GameObject* canvas = MakeCanvas(scene);
    GameObject* garage = MakeGroup(*canvas, "GaragePanel", Place::Fill());
    MakeLabel(*garage, "Title", "GARAGE", 48, Place::At(0.5f, 0.93f, 600, 70), palette::Sand);
    GameObject* coins =
        MakePanel(*garage, "CoinBar", palette::Panel, Place::At(0.88f, 0.93f, 260, 60));
    MakeLabel(*coins, "CoinIcon", "$", 36, Place::At(0.15f, 0.5f, 40, 50), palette::Sand);
    menu->Cointext.push_back(
        MakeLabel(*coins, "Cointext[0]", "0", 36, Place::At(0.6f, 0.5f, 180, 50)));
    ui::Button* start = MakeButton(*garage, "StartBtn", "DRIVE", Place::At(0.85f, 0.1f, 280, 90));
    Bind(*start, *menu, "Garage_StartBtn");
    menu->StartBtn = &start->gameObject();
    BuildGarage(scene, *canvas, *garage, *menu);

    GameObject* reward =
        MakePanel(*canvas, "Reward_Panel", palette::Panel, Place::At(0.5f, 0.5f, 700, 400));
    MakeLabel(*reward, "Title", "WATCH A VIDEO FOR 2000 COINS", 32, Place::At(0.5f, 0.7f, 650, 60));
    reward->SetActive(false);
    menu->Reward_Panel = reward;

    // Clear of the banner advert's strip at the top, which no button shares, and of
    // the car strip under it; the CARS button sits beside it.
    ui::Button* settings = BuildSettingsButton(*garage, Place::At(1, 1, 200, 60, -124, -198));
    BuildSettingsPanel(*canvas, settings);

    BuildModeSelection(*canvas, *menu, *spare);
    BuildLoadingPanel(*canvas, *menu);
    AddMainmenuFocus(scene);
}

}  // namespace rb
