#include "content/gameplay/hud/gameplay_hud.h"

#include <string>

#include "content/gameplay/gameplay_world.h"
#include "content/gameplay/hud/hud_icons.h"
#include "content/gameplay/hud/hud_layout.h"
#include "content/gameplay/hud/hud_style.h"
#include "content/gameplay/missions/beacon_looks.h"
#include "content/shell/shell_content.h"
#include "content/ui/ui_builder.h"
#include "controls/hud/compass.h"
#include "controls/hud/speedometer.h"
#include "gameplay/manager/game_manager.h"
#include "gameplay/manager/video_offers.h"
#include "gameplay/missions/cp_count.h"
#include "gameplay/missions/next_gate.h"
#include "gameplay/missions/time_count_down.h"
#include "gameplay/stunt/black_screen.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_rect.h"
#include "platform/vehicle/demo_interface.h"
#include "platform/vehicle/mobile_input.h"
#include "shell/ads/game_container.h"
#include "shell/ads/rewarded_video_request.h"

namespace rb {

namespace {

using Kind = GameContainer::Reward_By_Kelo;
using hud::Corner;

// The right-hand column of read-outs under the banner: coins, fuel, damage.
constexpr float kCoinTop = hud::kTopRow;
constexpr float kFuelTop = kCoinTop + 52;
constexpr float kDamageTop = kFuelTop + 48;
constexpr float kGaugeW = 190, kRowH = 40;
constexpr float kIcon = 28;
constexpr float kInset = 10;
constexpr float kBadgeW = 104, kBadgeH = 52;

// The fuel gauge right of the can: a dark track with a fill that the slider stretches
// from the left to the fuel left in the tank.
ui::Slider* FuelGauge(GameObject& box) {
    const float left = kInset * 1.5f + kIcon;
    const float w = kGaugeW - left - kInset * 1.5f;
    GameObject* track = MakePanel(box, "FuleSlider", Color(0, 0, 0, 0.5f),
                                  Place::At(0, 0.5f, w, 12, left + w * 0.5f));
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
        // Three to a row leave 160 between their middles.
        const float w = buttons.size() > 2 ? 150.0f : 180.0f;
        ui::Button* button = MakeButton(*panel, b.name, b.caption, Place::At(x, 0.15f, w, 64));
        Bind(*button, gm, b.operation);
        x += dx;
    }
    panel->SetActive(false);
    return panel;
}

// A heads-up group with its gate counter, clock and the distance to the next gate, on
// a strip clear of every control.
GameObject* MissionHud(GameObject& canvas, const char* name, int kind, GameManager& gm) {
    // Over the speedometer, between the steering and the gears: where the eyes go
    // between the road and the gauges, and clear of the run's arrow over the jeep.
    constexpr float kBottom = 102, kW = 440, kH = 48;
    GameObject* hudStrip =
        hud::ReadoutPanel(canvas, name, Place::At(0.5f, 0, kW, kH, 0, kBottom + kH / 2));
    auto* counter = hudStrip->AddComponent<CP_Count>();
    counter->level = static_cast<CP_Count::LevelType>(kind);
    hud::IconImage(*hudStrip, "GateIcon", hud::Icon::Gate, Place::At(0, 0.5f, 32, 32, 30));
    counter->TEX = hud::ReadoutText(*hudStrip, "TEX", "0/0", 28, Place::At(0, 0.5f, 90, 44, 92));
    auto* clock = hudStrip->AddComponent<TimeCountDown>();
    clock->level = static_cast<TimeCountDown::LevelType>(kind);
    hud::IconImage(*hudStrip, "ClockIcon", hud::Icon::TimeTrial,
                   Place::At(0.5f, 0.5f, 32, 32, -50));
    clock->_text = hud::ReadoutText(*hudStrip, "_text", "", 28, Place::At(0.5f, 0.5f, 110, 44, 22),
                                    palette::Sand);
    // How far the next gate is.
    auto* distance = hudStrip->AddComponent<GateDistance>();
    distance->levelParent = gm.LevelParent;
    distance->text = hud::ReadoutText(*hudStrip, "DistanceText", "", 26,
                                      Place::At(1, 0.5f, 110, 44, -64), palette::Ice);
    hudStrip->SetActive(false);
    return hudStrip;
}

// The compass strip at the top: the four quarters and a mark for the nearest start of
// each mission kind and a run's next gate, each in its kind's colour.
void CompassStrip(GameObject& canvas, GameManager& gm) {
    constexpr float kW = 560, kH = 40;
    GameObject* strip = hud::ReadoutPanel(canvas, "Compass", hud::FromTop(hud::kTopRow, kW, kH));
    auto* compass = strip->AddComponent<Compass>();
    compass->halfWidth = kW * 0.5f - 40;
    compass->levelParent = gm.LevelParent;
    static const char* const kQuarters[] = {"N", "E", "S", "W"};
    for (int q = 0; q < 4; ++q)
        compass->quarters[static_cast<std::size_t>(q)] =
            &hud::ReadoutText(*strip, kQuarters[q], kQuarters[q], 18, Place::At(0.5f, 0.5f, 30, 30),
                              palette::Muted)
                 ->gameObject();
    // The view's own heading: a small tick in the middle.
    MakePanel(*strip, "Middle", Color(1, 1, 1, 0.8f), Place::At(0.5f, 0, 3, 10, 0, 5))
        ->GetComponent<ui::Image>()
        ->raycastTarget = false;
    static constexpr MissionKind kKinds[] = {MissionKind::Checkpoint, MissionKind::TimeTrial,
                                             MissionKind::Stunt};
    for (int k = 0; k < Compass::kKinds; ++k) {
        const bool gate = k == static_cast<int>(Compass::Kind::Gate);
        const hud::Icon icon = gate ? hud::Icon::Gate : MissionIcon(kKinds[k]);
        const Color colour = gate ? palette::White : MissionColor(kKinds[k]);
        GameObject* marker = MakeGroup(*strip, Compass::KindName(static_cast<Compass::Kind>(k)),
                                       Place::At(0.5f, 0.5f, 24, 24, 0, 6));
        hud::IconImage(*marker, "Icon", icon, Place::Fill(), colour);
        compass->distances[static_cast<std::size_t>(k)] = hud::ReadoutText(
            *marker, "Distance", "", 12, Place::At(0.5f, 0, 70, 14, 0, -8), colour);
        marker->SetActive(false);
        compass->markers[static_cast<std::size_t>(k)] = marker;
    }
}

// The speedometer at the foot of the screen: the speed, its unit and the rev bar.
void SpeedCluster(Scene& scene, GameObject& canvas) {
    constexpr float kW = 260, kH = 84;
    GameObject* box =
        hud::ReadoutPanel(canvas, "SpeedBox", Place::At(0.5f, 0, kW, kH, 0, 10 + kH / 2));
    auto* meter = scene.CreateObject("Speedometer")->AddComponent<Speedometer>();
    meter->speedText =
        hud::ReadoutText(*box, "SpeedText", "0", 44, Place::At(0.42f, 0.6f, 130, 54));
    meter->speedText->alignment = ui::TextAlignment::MiddleRight;
    meter->unitText = hud::ReadoutText(*box, "SpeedUnit", "km/h", 18,
                                       Place::At(0.8f, 0.56f, 70, 30), palette::Muted);
    GameObject* track =
        MakePanel(*box, "RevBar", Color(0, 0, 0, 0.5f), Place::At(0.5f, 0.2f, 210, 10));
    track->GetComponent<ui::Image>()->raycastTarget = false;
    GameObject* fill = MakePanel(*track, "RevFill", palette::Sand, Place::Fill());
    auto* revs = fill->GetComponent<ui::Image>();
    revs->raycastTarget = false;
    revs->type = ui::Image::Type::Filled;
    revs->fillMethod = ui::Image::FillMethod::Horizontal;
    revs->fillOrigin = ui::Image::kOriginLeft;
    revs->SetFillAmount(0);
    meter->revFill = revs;
}

}  // namespace

GameObject& GameplayPanelCanvas(Scene& scene) {
    if (GameObject* c = scene.Find("PanelCanvas")) return *c;
    return *ui::CreateCanvas(scene, "PanelCanvas", kPanelCanvasOrder);
}

GameManager* BuildGameplayHud(Scene& scene, GameObject& canvas, const GameplayWorld& world,
                              RewardedVideoRequest* videos) {
    auto* gm = scene.CreateObject("GameManager")->AddComponent<GameManager>();
    gm->LevelParent = scene.CreateObject("LevelParent");
    const int mode = Prefs::GetInt("MODE");
    if (mode >= 0 && mode < 4) gm->Skybox1 = world.looks[static_cast<std::size_t>(mode)].sky;
    gm->Skybox2 = world.looks[4].sky;
    gm->StuntsLevel = {};

    // Coins, top right under the banner's strip.
    GameObject* coinBox = hud::ReadoutPanel(
        canvas, "CoinBox", hud::FromCorner(Corner::TopRight, hud::kEdge, kCoinTop, kGaugeW, 44));
    gm->item = hud::ReadoutText(*coinBox, "item", "0", 28, Place::Fill(), palette::Sand);

    // Fuel under the coins: the can and the gauge, and the fuel video's badge beside
    // it once the tank runs low. The icons are white pictures: the controller tints
    // them (red for an empty tank, white again after a refill).
    GameObject* fuel = hud::ReadoutPanel(
        canvas, "Fuel", hud::FromCorner(Corner::TopRight, hud::kEdge, kFuelTop, kGaugeW, kRowH));
    GameObject* iconObject = MakePanel(*fuel, "FuleIcon", palette::White,
                                       Place::At(0, 0.5f, kIcon, kIcon, kInset + kIcon * 0.5f));
    gm->FuleIcon = iconObject->GetComponent<ui::Image>();
    gm->FuleIcon->texture = FuelCanIcon();
    gm->FuleIcon->raycastTarget = false;
    gm->FuleSlider = FuelGauge(*fuel);
    ui::Button* fuelVideo =
        hud::IconButton(canvas, "Fule_Btn", hud::Icon::FuelVideo,
                        hud::FromCorner(Corner::TopRight, hud::kEdge + kGaugeW + hud::kGap,
                                        kFuelTop - 6, kBadgeW, kBadgeH));
    WatchButton(*fuelVideo, videos, Kind::Fuel);
    gm->Fule_Btn = &fuelVideo->gameObject();
    gm->Fule_Btn->SetActive(false);

    // Damage: the wrench, and the repair video's badge once the jeep is damaged.
    GameObject* damageBox =
        &hud::IconImage(canvas, "Damage", hud::Icon::GearPlate,
                        hud::FromCorner(Corner::TopRight, hud::kEdge, kDamageTop, kRowH, kRowH))
             ->gameObject();
    GameObject* damage = MakePanel(*damageBox, "DamageIcon", palette::White,
                                   Place::At(0.5f, 0.5f, kIcon - 4, kIcon - 4));
    gm->DamageIcon = damage->GetComponent<ui::Image>();
    gm->DamageIcon->texture = WrenchIcon();
    gm->DamageIcon->raycastTarget = false;
    ui::Button* repair =
        hud::IconButton(canvas, "DamageBtn", hud::Icon::RepairVideo,
                        hud::FromCorner(Corner::TopRight, hud::kEdge + kRowH + hud::kGap,
                                        kDamageTop - 6, kBadgeW, kBadgeH));
    WatchButton(*repair, videos, Kind::Repair);
    gm->DamageBtn = &repair->gameObject();
    gm->DamageBtn->SetActive(false);
    auto* demo = scene.CreateObject("DemoUI")->AddComponent<DemoInterfaceController>();
    gm->DemoUI = demo;

    // Boost: the on-screen nitrous control with its count, over the throttle, and the
    // boost video's badge above it once a boost has burnt out.
    const hud::DrivingSpots spots{hud::DrivingLayout::FromSettings()};
    ui::Button* boost = hud::IconButton(canvas, "nosModule", hud::Icon::Nitrous, spots.Nitrous());
    boost->gameObject().AddComponent<MobileInputButton>()->role = MobileButtonRole::Boost;
    gm->nosModule = boost;
    gm->NosCount = hud::ReadoutText(boost->gameObject(), "NosCount", "", 22,
                                    Place::At(0.8f, 0.2f, 40, 30), palette::Ice);
    ui::Button* boostVideo =
        hud::IconButton(canvas, "NosVideo", hud::Icon::BoostVideo, spots.BoostVideo());
    WatchButton(*boostVideo, videos, Kind::Nos);
    gm->NosFill = MakePanel(boostVideo->gameObject(), "NosFill", palette::Ice,
                            Place::At(0.5f, 0, 80, 5, 0, -5));
    gm->NosFill->GetComponent<ui::Image>()->raycastTarget = false;
    gm->NosFill->SetActive(false);
    boostVideo->gameObject().SetActive(false);

    SpeedCluster(scene, canvas);
    CompassStrip(canvas, *gm);

    auto* offers = scene.CreateObject("VideoOffers")->AddComponent<VideoOffers>();
    offers->fuel = gm->Fule_Btn;
    offers->repair = gm->DamageBtn;
    offers->boost = &boostVideo->gameObject();

    // Pause.
    ui::Button* pause = hud::IconButton(canvas, "PauseBtn", hud::Icon::Pause, hud::TopRow(0));
    Bind(*pause, *gm, "Pause");
    // Full panels go on a canvas of their own over the HUD, so no control shows
    // through them or takes their touches.
    GameObject& panels = GameplayPanelCanvas(scene);
    gm->Pause_Panel = MissionPanel(panels, *gm, "Pause_Panel", "PAUSED",
                                   {{"ResumeBtn", "RESUME", "Resume"},
                                    {"RestartBtn", "RESTART", "Restart"},
                                    {"HomeBtn", "HOME", "Home"}});

    // Win and fail panels.
    auto& cp = gm->checkpointlevels;
    cp.CpWinPanel =
        MissionPanel(panels, *gm, "CpWinPanel", "CHECK POINT COMPLETE",
                     {{"CP_ReplayWin", "REPLAY", "CP_ReplayWin"}, {"CP_Next", "NEXT", "CP_Next"}});
    gm->RewardCp = MakeLabel(*cp.CpWinPanel, "RewardCp", "3500", 40, Place::At(0.5f, 0.6f, 300, 60),
                             palette::Sand);
    ui::Button* xCp =
        MakeButton(*cp.CpWinPanel, "xCP", "x2 (VIDEO)", Place::At(0.5f, 0.4f, 220, 56));
    WatchButton(*xCp, videos, Kind::DoubleCp);
    gm->xCP = &xCp->gameObject();
    cp.CpFailPanel = MissionPanel(panels, *gm, "CpFailPanel", "TIME UP",
                                  {{"CP_Replay_Fail", "REPLAY", "CP_Replay_Fail"}});
    cp.CP_Item = MissionHud(canvas, "CP_Item", 0, *gm);

    auto& tm = gm->timelevels;
    tm.TimeWinPanel = MissionPanel(
        panels, *gm, "TimeWinPanel", "TIME MISSION COMPLETE",
        {{"Time_ReplayWin", "REPLAY", "Time_ReplayWin"}, {"Time_Next", "NEXT", "Time_Next"}});
    gm->RewardTime = MakeLabel(*tm.TimeWinPanel, "RewardTime", "4000", 40,
                               Place::At(0.5f, 0.6f, 300, 60), palette::Sand);
    ui::Button* xTime =
        MakeButton(*tm.TimeWinPanel, "xTime", "x2 (VIDEO)", Place::At(0.5f, 0.4f, 220, 56));
    WatchButton(*xTime, videos, Kind::DoubleTime);
    gm->xTime = &xTime->gameObject();
    tm.TimeFailPanel = MissionPanel(panels, *gm, "TimeFailPanel", "TIME UP",
                                    {{"Time_Replay_Fail", "REPLAY", "Time_Replay_Fail"}});
    tm.Time_Item = MissionHud(canvas, "Time_Item", 1, *gm);

    auto& st = gm->Stuntlevels;
    st.StWinPanel =
        MissionPanel(panels, *gm, "StWinPanel", "STUNT COMPLETE",
                     {{"ST_ReplayWin", "REPLAY", "ST_ReplayWin"}, {"ST_Next", "NEXT", "ST_Next"}});
    st.StFailPanel = MissionPanel(panels, *gm, "StFailPanel", "STUNT FAILED",
                                  {{"SP_Replay_Fail", "REPLAY", "SP_Replay_Fail"}});

    // The black cover last, so it covers everything.
    gm->BlackSplash = MakePanel(panels, "BlackSplash", Color(0, 0, 0, 1), Place::Fill());
    gm->BlackSplash->AddComponent<BlackScreen>();
    gm->BlackSplash->SetActive(false);
    return gm;
}

}  // namespace rb
