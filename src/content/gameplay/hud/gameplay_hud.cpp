#include "content/gameplay/hud/gameplay_hud.h"

#include <string>

#include "content/gameplay/gameplay_world.h"
#include "content/gameplay/hud/hud_icons.h"
#include "content/gameplay/hud/hud_layout.h"
#include "content/shell/shell_content.h"
#include "content/ui/ui_builder.h"
#include "gameplay/manager/game_manager.h"
#include "gameplay/missions/cp_count.h"
#include "gameplay/missions/time_count_down.h"
#include "gameplay/stunt/black_screen.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/vehicle/demo_interface.h"
#include "platform/vehicle/mobile_input.h"
#include "shell/ads/game_container.h"
#include "shell/ads/rewarded_video_request.h"

namespace rb {

namespace {

using Kind = GameContainer::Reward_By_Kelo;

// The left column's rows, from the top of the screen (the garage button ends at 93).
constexpr float kFuelTop = 104;
constexpr float kRowH = 44;
constexpr float kDamageTop = kFuelTop + kRowH + hud::kGap;
constexpr float kGaugeW = 226;  // as wide as the tool bar under it
constexpr float kVideoW = kGaugeW - kRowH - hud::kGap;
constexpr float kIcon = 34;
constexpr float kInset = 5;

// The fuel gauge right of the can: a dark track with a fill that the slider stretches
// from the left to the fuel left in the tank.
ui::Slider* FuelGauge(GameObject& box) {
    const float left = kInset * 2 + kIcon;
    const float w = kGaugeW - left - kInset * 2;
    GameObject* track =
        MakePanel(box, "FuleSlider", palette::Night, Place::At(0, 0.5f, w, 16, left + w * 0.5f));
    track->GetComponent<ui::Image>()->raycastTarget = false;
    GameObject* area = MakeGroup(*track, "Fill Area", Place::Fill());
    auto* areaRect = area->GetComponent<ui::UiRect>();
    areaRect->sizeDelta = {-4, -4};  // a thin rim of the track shows round the fill
    GameObject* fill = MakePanel(*area, "Fill", palette::Leaf, Place::Fill());
    fill->GetComponent<ui::Image>()->raycastTarget = false;
    auto* slider = track->AddComponent<ui::Slider>();
    slider->fillRect = fill->GetComponent<ui::UiRect>();
    slider->SetMaxValue(60);  // the jeep's tank, litres
    slider->interactable = false;
    return slider;
}

void WatchButton(ui::Button& b, RewardedVideoRequest* videos, Kind kind) {
    if (videos) Bind(b, *videos, "Watch", static_cast<int>(kind));
}

// A mission's win or fail panel: a title, an optional reward line and its buttons.
struct PanelButtons {
    const char* name;
    const char* caption;
    const char* operation;
};
GameObject* MissionPanel(GameObject& canvas, GameManager& gm, const std::string& name,
                         const std::string& title, std::initializer_list<PanelButtons> buttons) {
    GameObject* panel = MakePanel(canvas, name, palette::Panel, Place::At(0.5f, 0.5f, 640, 400));
    MakeLabel(*panel, "Title", title, 44, Place::At(0.5f, 0.85f, 600, 60));
    float x = 0.25f;
    const float dx = buttons.size() > 1 ? 0.5f / static_cast<float>(buttons.size() - 1) : 0;
    if (buttons.size() == 1) x = 0.5f;
    for (const PanelButtons& b : buttons) {
        ui::Button* button = MakeButton(*panel, b.name, b.caption, Place::At(x, 0.15f, 180, 64));
        Bind(*button, gm, b.operation);
        x += dx;
    }
    panel->SetActive(false);
    return panel;
}

// A heads-up group with its gate counter and clock, on a dark strip under the top row
// of buttons (the camera switch ends 85 below the top), so it covers none of them.
GameObject* MissionHud(GameObject& canvas, const char* name, int kind) {
    constexpr float kTop = 100, kW = 360, kH = 56;
    GameObject* hud = MakePanel(canvas, name, palette::Panel,
                                Place::At(0.5f, 1.0f, kW, kH, 0, -(kTop + kH * 0.5f)));
    hud->GetComponent<ui::Image>()->raycastTarget = false;
    auto* counter = hud->AddComponent<CP_Count>();
    counter->level = static_cast<CP_Count::LevelType>(kind);
    counter->TEX = MakeLabel(*hud, "TEX", "0/0", 36, Place::At(0.25f, 0.5f, 160, 50));
    auto* clock = hud->AddComponent<TimeCountDown>();
    clock->level = static_cast<TimeCountDown::LevelType>(kind);
    clock->_text = MakeLabel(*hud, "_text", "", 36, Place::At(0.75f, 0.5f, 160, 50), palette::Sand);
    hud->SetActive(false);
    return hud;
}

}  // namespace

GameManager* BuildGameplayHud(Scene& scene, GameObject& canvas, const GameplayWorld& world,
                              RewardedVideoRequest* videos) {
    auto* gm = scene.CreateObject("GameManager")->AddComponent<GameManager>();
    gm->LevelParent = scene.CreateObject("LevelParent");
    const int mode = Prefs::GetInt("MODE");
    if (mode >= 0 && mode < 4) gm->Skybox1 = world.looks[static_cast<std::size_t>(mode)].sky;
    gm->Skybox2 = world.looks[4].sky;
    gm->StuntsLevel = {};

    // Coins, top right.
    GameObject* coinBox = MakePanel(canvas, "CoinBox", palette::Panel, Place::At(0.9f, 0.94f, 220, 56));
    gm->item = MakeLabel(*coinBox, "item", "0", 32, Place::Fill(), palette::Sand);

    // The left column under the garage button: the fuel gauge with its video button
    // beside it, then the damage read-out with the repair video. The icons are white
    // pictures: the controller tints them (red for an empty tank, white again after
    // a refill).
    GameObject* fuel =
        MakePanel(canvas, "Fuel", palette::Panel, hud::LeftColumn(kFuelTop, kGaugeW, kRowH));
    GameObject* iconObject = MakePanel(*fuel, "FuleIcon", palette::White,
                                       Place::At(0, 0.5f, kIcon, kIcon, kInset + kIcon * 0.5f));
    gm->FuleIcon = iconObject->GetComponent<ui::Image>();
    gm->FuleIcon->texture = FuelCanIcon();
    gm->FuleIcon->raycastTarget = false;
    gm->FuleSlider = FuelGauge(*fuel);
    ui::Button* fuelVideo = MakeButton(canvas, "Fule_Btn", "FUEL (VIDEO)",
                                       hud::LeftColumn(kFuelTop, 180, kRowH, kGaugeW + hud::kGap));
    WatchButton(*fuelVideo, videos, Kind::Fuel);
    gm->Fule_Btn = &fuelVideo->gameObject();
    gm->Fule_Btn->SetActive(false);

    GameObject* damageBox =
        MakePanel(canvas, "Damage", palette::Panel, hud::LeftColumn(kDamageTop, kRowH, kRowH));
    GameObject* damage =
        MakePanel(*damageBox, "DamageIcon", palette::White, Place::At(0.5f, 0.5f, kIcon, kIcon));
    gm->DamageIcon = damage->GetComponent<ui::Image>();
    gm->DamageIcon->texture = WrenchIcon();
    gm->DamageIcon->raycastTarget = false;
    ui::Button* repair = MakeButton(canvas, "DamageBtn", "REPAIR (VIDEO)",
                                    hud::LeftColumn(kDamageTop, kVideoW, kRowH, kRowH + hud::kGap));
    WatchButton(*repair, videos, Kind::Repair);
    gm->DamageBtn = &repair->gameObject();
    auto* demo = scene.CreateObject("DemoUI")->AddComponent<DemoInterfaceController>();
    gm->DemoUI = demo;

    // Boost: the on-screen boost control, and the rewarded boost with its indicator,
    // at the foot of the right column (coins, drive mode, winch).
    ui::Button* boost = MakeButton(canvas, "nosModule", "NOS", Place::At(0.93f, 0.42f, 110, 110), palette::Rust);
    boost->gameObject().AddComponent<MobileInputButton>()->role = MobileButtonRole::Boost;
    gm->nosModule = boost;
    ui::Button* boostVideo =
        MakeButton(canvas, "NosVideo", "NOS x5 (VIDEO)", Place::At(0.88f, 0.57f, 200, kRowH));
    WatchButton(*boostVideo, videos, Kind::Nos);
    gm->NosFill = MakePanel(boostVideo->gameObject(), "NosFill", palette::Rust,
                            Place::At(0.5f, 0, 200, 6, 0, -6));
    gm->NosFill->SetActive(false);
    gm->NosCount =
        MakeLabel(canvas, "NosCount", "", 28, Place::At(0.98f, 0.57f, 40, 40), palette::Sand);

    // Pause.
    ui::Button* pause = MakeButton(canvas, "PauseBtn", "II", Place::At(0.5f, 0.05f, 90, 60));
    Bind(*pause, *gm, "Pause");
    gm->Pause_Panel = MissionPanel(canvas, *gm, "Pause_Panel", "PAUSED",
                                   {{"ResumeBtn", "RESUME", "Resume"},
                                    {"RestartBtn", "RESTART", "Restart"},
                                    {"HomeBtn", "HOME", "Home"}});

    // Win and fail panels.
    auto& cp = gm->checkpointlevels;
    cp.CpWinPanel = MissionPanel(canvas, *gm, "CpWinPanel", "CHECK POINT COMPLETE",
                                 {{"CP_ReplayWin", "REPLAY", "CP_ReplayWin"},
                                  {"CP_Next", "NEXT", "CP_Next"}});
    gm->RewardCp = MakeLabel(*cp.CpWinPanel, "RewardCp", "3500", 40, Place::At(0.5f, 0.6f, 300, 60), palette::Sand);
    ui::Button* xCp = MakeButton(*cp.CpWinPanel, "xCP", "x2 (VIDEO)", Place::At(0.5f, 0.4f, 220, 56));
    WatchButton(*xCp, videos, Kind::DoubleCp);
    gm->xCP = &xCp->gameObject();
    cp.CpFailPanel = MissionPanel(canvas, *gm, "CpFailPanel", "TIME UP",
                                  {{"CP_Replay_Fail", "REPLAY", "CP_Replay_Fail"}});
    cp.CP_Item = MissionHud(canvas, "CP_Item", 0);

    auto& tm = gm->timelevels;
    tm.TimeWinPanel = MissionPanel(canvas, *gm, "TimeWinPanel", "TIME MISSION COMPLETE",
                                   {{"Time_ReplayWin", "REPLAY", "Time_ReplayWin"},
                                    {"Time_Next", "NEXT", "Time_Next"}});
    gm->RewardTime = MakeLabel(*tm.TimeWinPanel, "RewardTime", "4000", 40, Place::At(0.5f, 0.6f, 300, 60), palette::Sand);
    ui::Button* xTime = MakeButton(*tm.TimeWinPanel, "xTime", "x2 (VIDEO)", Place::At(0.5f, 0.4f, 220, 56));
    WatchButton(*xTime, videos, Kind::DoubleTime);
    gm->xTime = &xTime->gameObject();
    tm.TimeFailPanel = MissionPanel(canvas, *gm, "TimeFailPanel", "TIME UP",
                                    {{"Time_Replay_Fail", "REPLAY", "Time_Replay_Fail"}});
    tm.Time_Item = MissionHud(canvas, "Time_Item", 1);

    auto& st = gm->Stuntlevels;
    st.StWinPanel = MissionPanel(canvas, *gm, "StWinPanel", "STUNT COMPLETE",
                                 {{"ST_ReplayWin", "REPLAY", "ST_ReplayWin"},
                                  {"ST_Next", "NEXT", "ST_Next"}});
    st.StFailPanel = MissionPanel(canvas, *gm, "StFailPanel", "STUNT FAILED",
                                  {{"SP_Replay_Fail", "REPLAY", "SP_Replay_Fail"}});

    // The black cover last, so it covers everything.
    gm->BlackSplash = MakePanel(canvas, "BlackSplash", Color(0, 0, 0, 1), Place::Fill());
    gm->BlackSplash->AddComponent<BlackScreen>();
    gm->BlackSplash->SetActive(false);
    return gm;
}

}  // namespace rb
