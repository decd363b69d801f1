#include "content/gameplay/hud/gameplay_hud.h"

#include <string>

#include "content/gameplay/gameplay_world.h"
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
#include "platform/vehicle/demo_interface.h"
#include "platform/vehicle/mobile_input.h"
#include "shell/ads/game_container.h"
#include "shell/ads/rewarded_video_request.h"

namespace rb {

namespace {

using Kind = GameContainer::Reward_By_Kelo;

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

// A heads-up group with its gate counter and clock.
GameObject* MissionHud(GameObject& canvas, const char* name, int kind) {
    GameObject* hud = MakeGroup(canvas, name, Place::At(0.5f, 0.92f, 500, 70));
    auto* counter = hud->AddComponent<CP_Count>();
    counter->level = static_cast<CP_Count::LevelType>(kind);
    counter->TEX = MakeLabel(*hud, "TEX", "0/0", 36, Place::At(0.25f, 0.5f, 200, 60));
    auto* clock = hud->AddComponent<TimeCountDown>();
    clock->level = static_cast<TimeCountDown::LevelType>(kind);
    clock->_text = MakeLabel(*hud, "_text", "", 36, Place::At(0.75f, 0.5f, 200, 60));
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

    // Fuel gauge with its icon and video button.
    GameObject* fuel = MakeGroup(canvas, "Fuel", Place::At(0.12f, 0.8f, 260, 60));
    GameObject* iconObject = MakePanel(*fuel, "FuleIcon", palette::White, Place::At(0.08f, 0.5f, 40, 40));
    gm->FuleIcon = iconObject->GetComponent<ui::Image>();
    GameObject* sliderObject = MakePanel(*fuel, "FuleSlider", palette::Night, Place::At(0.6f, 0.5f, 200, 24));
    auto* slider = sliderObject->AddComponent<ui::Slider>();
    slider->SetMaxValue(60);  // the jeep's tank, litres
    slider->interactable = false;
    gm->FuleSlider = slider;
    ui::Button* fuelVideo = MakeButton(canvas, "Fule_Btn", "FUEL (VIDEO)", Place::At(0.12f, 0.7f, 220, 56));
    WatchButton(*fuelVideo, videos, Kind::Fuel);
    gm->Fule_Btn = &fuelVideo->gameObject();
    gm->Fule_Btn->SetActive(false);

    // Damage icon and repair video button.
    GameObject* damage = MakePanel(canvas, "DamageIcon", palette::White, Place::At(0.04f, 0.62f, 40, 40));
    gm->DamageIcon = damage->GetComponent<ui::Image>();
    ui::Button* repair = MakeButton(canvas, "DamageBtn", "REPAIR (VIDEO)", Place::At(0.14f, 0.62f, 200, 56));
    WatchButton(*repair, videos, Kind::Repair);
    gm->DamageBtn = &repair->gameObject();
    auto* demo = scene.CreateObject("DemoUI")->AddComponent<DemoInterfaceController>();
    gm->DemoUI = demo;

    // Boost: the on-screen boost control, and the rewarded boost with its indicator.
    ui::Button* boost = MakeButton(canvas, "nosModule", "NOS", Place::At(0.93f, 0.42f, 110, 110), palette::Rust);
    boost->gameObject().AddComponent<MobileInputButton>()->role = MobileButtonRole::Boost;
    gm->nosModule = boost;
    ui::Button* boostVideo = MakeButton(canvas, "NosVideo", "NOS x5 (VIDEO)", Place::At(0.88f, 0.56f, 200, 56));
    WatchButton(*boostVideo, videos, Kind::Nos);
    gm->NosFill = MakePanel(boostVideo->gameObject(), "NosFill", palette::Rust, Place::At(0.5f, -0.2f, 200, 10));
    gm->NosFill->SetActive(false);
    gm->NosCount = MakeLabel(canvas, "NosCount", "", 28, Place::At(0.98f, 0.56f, 40, 40));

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
