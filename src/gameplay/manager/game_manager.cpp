/*
 * Drives the gameplay HUD, books won missions and takes the player from a win or fail panel back
 * to free roam or into the same level. Each frame BoostStep counts the boost down and FuelStep
 * copies the active jeep's tank to the gauge, while reward callbacks refill them and reset their
 * buttons. Next handlers move the jeep to a random spawn point; replay handlers instead clean up
 * and then call the starter registered in MissionStarters. Coins, level counters and MODE are kept
 * in Prefs, and a watch on the coin key keeps the balance label current.
 */
#include "gameplay/manager/game_manager.h"

#include <algorithm>
#include <string>

#include "gameplay/manager/mission_links.h"
#include "gameplay/manager/mission_starters.h"
#include "gameplay/spawn/car_spown.h"
#include "platform/core/bindings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_settings.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/demo_interface.h"
#include "platform/vehicle/mobile_input.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

RB_CLASS_DEF(GameManager)
RB_BINDABLE(GameManager, UpdateCoins);
RB_BINDABLE(GameManager, USE_Winch);
RB_BINDABLE(GameManager, Fuel_Ads);
RB_BINDABLE(GameManager, NOS_Ads);
RB_BINDABLE(GameManager, Repair_Ads);
RB_BINDABLE(GameManager, TwoX_Cp);
RB_BINDABLE(GameManager, TwoX_Time);
RB_BINDABLE(GameManager, Change_Behaviour);
RB_BINDABLE(GameManager, Change_Cam);
RB_BINDABLE(GameManager, CP_Next);
RB_BINDABLE(GameManager, CP_ReplayWin);
RB_BINDABLE(GameManager, CP_Replay_Fail);
RB_BINDABLE(GameManager, Time_Next);
RB_BINDABLE(GameManager, Time_ReplayWin);
RB_BINDABLE(GameManager, Time_Replay_Fail);
RB_BINDABLE(GameManager, ST_Next);
RB_BINDABLE(GameManager, ST_ReplayWin);
RB_BINDABLE(GameManager, SP_Replay_Fail);
RB_BINDABLE(GameManager, Resume);
RB_BINDABLE(GameManager, Home);
RB_BINDABLE(GameManager, Restart);
RB_BINDABLE(GameManager, Pause);
RB_BINDABLE(GameManager, ads);

namespace {

void Show(const Ref<GameObject>& object, bool value) {
    if (GameObject* o = object.get()) o->SetActive(value);
}

void AddCoins(int amount) {
    Prefs::SetInt("Coin", Prefs::GetInt("Coin") + amount);
}

void Increment(const char* key) {
    Prefs::SetInt(key, Prefs::GetInt(key) + 1);
}

// A course level won again pays again, but the counter only ever moves to the level
// after the one won: a replay of an earlier level never skips the next. Without the
// level (-1) the counter moves on by one.
void AdvanceCounter(const char* key, int levelWon) {
    // With the counter at 5, winning level 2 gives max(5, 3) and leaves 5, while winning level 5
    // gives 6.
    if (levelWon < 0) return Increment(key);
    Prefs::SetInt(key, std::max(Prefs::GetInt(key), levelWon + 1));
}

// Time, drag and audio as every next and replay handler restores them.
void RestoreTime() {
    Time::SetTimeScale(1);
}
void RestoreDrag() {
    SetJeepDrag(0.05f);
}

}  // namespace

void GameManager::OnFirstFrame() {
    if (!Instance) Instance = this;
    // The dispatch grants boost, fuel and repair videos to whoever registered last.
    RewardReceivers::gameplay = this;
    Invoke("ads1", kAdvertEvery, [this] { ads1(); });
    coinWatch_ = Prefs::Watch("Coin", [this] { UpdateCoins(); });
    UpdateCoins();
    RenderSettings::Of(gameObject().scene()).skybox = Skybox1;
}

void GameManager::UpdateCoins() {
    if (ui::Text* t = item.get()) t->text = std::to_string(Prefs::GetInt("Coin"));
}

void GameManager::ads1() {
    ShowInterstitialIfReady();
    // Invoke fires once, so each run queues the next; the 180 seconds are game time and stand
    // still while Pause holds the time scale at 0.
    Invoke("ads1", kAdvertEvery, [this] { ads1(); });
}

void GameManager::ads() {
    ShowInterstitialIfReady();
}

// --- boost -------------------------------------------------------------------

void GameManager::NOS() {
    // Sets the time rather than adding to it: a boost restarted with 2 seconds left runs 5 more,
    // not 7.
    NosTime = kBoostSeconds;
    isBoosting = true;
    StartRoutine(startNos(), "startNos");
}

void GameManager::Nos_Reward() {
    NosTime = kBoostSeconds;
    NosAmount = 5;
    isBoosting = true;
    Show(NosFill, true);
    SetBoostButtonInteractable(false);
    if (ui::Text* t = NosCount.get()) t->text = std::to_string(NosAmount);
    StartRoutine(startNos(), "startNos");
}

// Keeps the boost button pressed for as long as NosTime is above 0, then releases it and ends. It
// only reads the time; BoostStep does the counting, so without PerFrame running the button would
// stay pressed.
Routine GameManager::startNos() {
    for (;;) {
        MobileInputButton* button = nullptr;
        if (ui::Button* b = nosModule.get())
            button = b->gameObject().GetComponent<MobileInputButton>();
        if (NosTime > 0) {
            if (button) button->pressed = true;
            co_await NextFrame();
        } else {
            if (button) button->pressed = false;
            co_return;
        }
    }
}

void GameManager::SetBoostButtonInteractable(bool value) {
    // The button component sits on NosFill's parent, so moving NosFill elsewhere in the scene
    // would leave the button unlocked during a boost.
    GameObject* fill = NosFill.get();
    if (!fill || !fill->parent()) return;
    if (auto* b = fill->parent()->GetComponent<ui::Button>()) b->interactable = value;
}

void GameManager::BoostStep() {
    if (!isBoosting) return;
    NosTime -= Time::deltaTime();
    if (NosTime <= 0) {
        // The last frame usually overshoots: 0.01 left minus a 0.02 frame gives -0.01, which is
        // set back to 0. Clearing isBoosting is also the change VideoOffers waits for to show its
        // boost offer.
        NosTime = 0;
        isBoosting = false;
        Show(NosFill, false);
        SetBoostButtonInteractable(true);
    }
}

// --- fuel and repair ---------------------------------------------------------

FuelModule* GameManager::FetchFuelModule() {
    // Fetched anew on each call since the active jeep can change or be missing; the pointer
    // reaches into the jeep and must not be used after it is gone.
    VehicleController* jeep = VehicleManager::ActiveVehicle();
    _fuelModule = jeep ? &jeep->fuelModule : nullptr;
    return _fuelModule;
}

void GameManager::FuelStep() {
    ui::Slider* slider = FuleSlider.get();
    if (!slider) return;
    FuelModule* fuel = FetchFuelModule();
    if (!fuel) return;
    const float amount = fuel->fuelAmount;
    slider->SetValue(amount);
    if (amount == 0) Show(Fule_Btn, true);
    // Compared in double precision on purpose: a tank at the float nearest 0.2 sits
    // just above the double 0.2 and is not yet low.
    if (static_cast<double>(amount) <= 0.2) {
        if (ui::Image* icon = FuleIcon.get()) icon->color = Color(1, 0, 0, 1);
    }
}

void GameManager::Fuel() {
    if (FuelModule* fuel = FetchFuelModule()) fuel->SetFuel(3);
}

void GameManager::Fuel_Reward() {
    if (FuelModule* fuel = FetchFuelModule()) fuel->SetFuel(3);
    // FuelStep only ever shows the button and reddens the icon, so both have to be put back here.
    Show(Fule_Btn, false);
    if (ui::Image* icon = FuleIcon.get()) icon->color = Color(1, 1, 1, 1);
}

void GameManager::Repair_Reward() {
    if (DemoInterfaceController* demo = DemoUI.get()) demo->RepairDamage();
    Show(DamageBtn, false);
    if (ui::Image* icon = DamageIcon.get()) icon->color = Color(1, 1, 1, 1);
}

void GameManager::PerFrame() {
    BoostStep();
    FuelStep();
}

// --- booking wins ------------------------------------------------------------

void GameManager::Check() {
    // The order matches MODE 0 to 3. Any other mode returns before the payment, so such a win
    // neither moves a counter nor pays coins.
    static constexpr const char* kKeys[] = {"CpForrest", "CpSand", "CpSnow", "CpStunt"};
    const int mode = Prefs::GetInt("MODE");
    if (mode < 0 || mode > 3) return;
    const RunStarter* starter = MissionStarters::checkpoint.get();
    AdvanceCounter(kKeys[mode], starter ? starter->playedLevel() : -1);
    AddCoins(3500);
    UpdateCoins();
}

void GameManager::Check_Time() {
    // A time trial won in the stunt environment counts as a stunt level.
    static constexpr const char* kKeys[] = {"TimeForrest", "TimeSand", "TimeSnow", "StuntJeep"};
    const int mode = Prefs::GetInt("MODE");
    if (mode < 0 || mode > 3) return;
    // The stunt counter is not the time trials' level there: it moves on by one.
    const RunStarter* starter = MissionStarters::timeTrial.get();
    AdvanceCounter(kKeys[mode], starter && mode < 3 ? starter->playedLevel() : -1);
    AddCoins(4000);
    UpdateCoins();
}

int GameManager::StuntReward(int won) const {
    const std::vector<int>& rewards = Stuntlevels.Stunt_Reward;
    // With 11 entries, 0 to 10 are valid, while 11 is logged and pays 0.
    if (won < 0 || won >= static_cast<int>(rewards.size())) {
        Log::Error(Cat("GameManager: no Stunt_Reward entry ", won, " among ", rewards.size(),
                       "; the stunt pays nothing"));
        return 0;
    }
    return rewards[static_cast<std::size_t>(won)];
}

void GameManager::checksm() {
    // Advanced before the reward is read, so a win that takes StuntJeep from 0 to 1 pays entry 1.
    // Swapping the two lines would pay each win from one entry too low.
    Increment("StuntJeep");
    AddCoins(StuntReward(Prefs::GetInt("StuntJeep")));
    UpdateCoins();
}

// --- back to the map or into the level again ---------------------------------

void GameManager::Spown_Position() {
    const Car_Spown* spawn = Car_Spown::Instance.get();
    if (!spawn) return;
    const std::vector<Ref<GameObject>>* points = spawn->SpawnPoints(Prefs::GetInt("MODE"));
    if (!points) return;
    if (points->empty()) {
        Log::Error("GameManager: this environment has no spawn points; the jeep stays");
        return;
    }
    // The upper bound has to be excluded for the index to stay inside the list: four points give 0
    // to 3.
    const int i = Random::Range(0, static_cast<int>(points->size()));
    if (const GameObject* point = (*points)[static_cast<std::size_t>(i)].get()) PlaceJeepAt(*point);
}

void GameManager::DestroyLevelObjects() {
    GameObject* parent = LevelParent.get();
    if (!parent) return;
    // Collected first: outside a frame a destroy takes effect at once.
    std::vector<GameObject*> children;
    // Destroying inside this loop could shift the children: with the first of three gone, the
    // second moves to index 0 and the step to index 1 skips it.
    for (std::size_t i = 0; i < parent->childCount(); ++i) children.push_back(parent->child(i));
    for (GameObject* child : children) Destroy(child);
}

// The replay buttons of the win and fail panels: time, drag, sound and the jeep's
// saved look come back, the panels close, the start points show again and the starter
// runs its level once more.
void GameManager::ReplayCheckpoint(void (RunStarter::*replay)()) {
    RestoreTime();
    RestoreDrag();
    // Must come before the starter runs, or whatever it puts under LevelParent would be destroyed
    // along with the old run's objects.
    DestroyLevelObjects();
    Show(checkpointlevels.CpWinPanel, false);
    Show(checkpointlevels.CpFailPanel, false);
    Show(checkpointlevels.CP_Item, false);
    PauseGameAudio(false);
    Show(_MP_, true);
    ResetCarLook();
    // The pointer picks Replay_Level or Replay_Level_Win, and the call still reaches the concrete
    // starter's override. With an empty slot the panels close but no level starts.
    if (RunStarter* s = MissionStarters::checkpoint.get()) (s->*replay)();
}

void GameManager::ReplayTimeTrial(void (RunStarter::*replay)()) {
    RestoreTime();
    RestoreDrag();
    DestroyLevelObjects();
    Show(timelevels.TimeFailPanel, false);
    Show(timelevels.TimeWinPanel, false);
    Show(timelevels.Time_Item, false);
    Show(_MP_, true);
    PauseGameAudio(false);
    ResetCarLook();
    if (RunStarter* s = MissionStarters::timeTrial.get()) (s->*replay)();
}

// Win and fail share this path, because a stunt starter is known here only by Replay_Level. Unlike
// the other two replays it leaves LevelParent's children alone.
void GameManager::ReplayStunt() {
    RestoreTime();
    RestoreDrag();
    Show(Stuntlevels.StWinPanel, false);
    Show(Stuntlevels.StFailPanel, false);
    Show(_MP_, true);
    PauseGameAudio(false);
    ResetCarLook();
    if (MissionReplay* s = MissionStarters::stunt.get()) s->Replay_Level();
}

void GameManager::CP_Replay_Fail() {
    ReplayCheckpoint(&RunStarter::Replay_Level);
}

void GameManager::CP_ReplayWin() {
    ReplayCheckpoint(&RunStarter::Replay_Level_Win);
}

// Starts no level: the jeep goes to a random spawn point, _MP_ comes back and the run's objects
// go. Nothing is booked either, that being left to Check.
void GameManager::CP_Next() {
    RestoreTime();
    RestoreDrag();
    Show(BlackSplash, true);
    Spown_Position();
    Show(checkpointlevels.CpWinPanel, false);
    Show(checkpointlevels.CpFailPanel, false);
    Show(checkpointlevels.CP_Item, false);
    PauseGameAudio(false);
    Show(_MP_, true);
    ResetCarLook();
    DestroyLevelObjects();
}

void GameManager::Time_Replay_Fail() {
    ReplayTimeTrial(&RunStarter::Replay_Level);
}

void GameManager::Time_ReplayWin() {
    ReplayTimeTrial(&RunStarter::Replay_Level_Win);
}

void GameManager::Time_Next() {
    RestoreTime();
    RestoreDrag();
    Show(BlackSplash, true);
    Spown_Position();
    Show(timelevels.TimeFailPanel, false);
    Show(timelevels.TimeWinPanel, false);
    Show(timelevels.Time_Item, false);
    Show(_MP_, true);
    PauseGameAudio(false);
    ResetCarLook();
    DestroyLevelObjects();
}

void GameManager::ST_ReplayWin() {
    ReplayStunt();
}

void GameManager::SP_Replay_Fail() {
    ReplayStunt();
}

void GameManager::ST_Next() {
    RestoreTime();
    for (const Ref<GameObject>& level : StuntsLevel) Show(level, false);
    RenderSettings& look = RenderSettings::Of(gameObject().scene());
    look.skybox = Skybox1;
    // Leaving by this button is what books a stunt win, so replaying from the win panel advances
    // no counter and pays no coins.
    checksm();
    Show(_MP_, true);
    Show(Stunts, false);
    const Car_Spown* spawn = Car_Spown::Instance.get();
    if (spawn && spawn->cubemap.size() > 3) look.customReflection = spawn->cubemap[3];
    RestoreDrag();
    Show(BlackSplash, true);
    if (spawn && spawn->Env.size() > 4) Show(spawn->Env[4], true);
    look.fog = false;
    Spown_Position();
    Show(Stuntlevels.StWinPanel, false);
    Show(Stuntlevels.StFailPanel, false);
    PauseGameAudio(false);
    ResetCarLook();
}

// --- pause panel -------------------------------------------------------------

void GameManager::Pause() {
    Time::SetTimeScale(0);
    Show(Pause_Panel, true);
    ShowInterstitialIfReady();
}

void GameManager::Resume() {
    Time::SetTimeScale(1);
    Show(Pause_Panel, false);
}

void GameManager::Restart() {
    // The time scale is not part of the scene, so loading without this would start the level
    // frozen at the 0 set by Pause.
    Time::SetTimeScale(1);
    if (Engine* e = Engine::Current(); e && e->activeScene())
        e->LoadScene(e->activeScene()->buildIndex());
}

void GameManager::Home() {
    Time::SetTimeScale(1);
    PauseGameAudio(false);
    Engine* e = Engine::Current();
    // While CutScene reads 0, a return to the menu pays 3500 coins and sets it to 1, so the next
    // return only loads the menu.
    if (Prefs::GetInt("CutScene") == 0) {
        AddCoins(3500);
        if (e) e->LoadScene("Mainmenu");
        Prefs::SetInt("CutScene", 1);
    } else if (e) {
        e->LoadScene("Mainmenu");
    }
}

// --- the rest ----------------------------------------------------------------

void GameManager::Change_Cam() {
    StartRoutine(LP_Enable(), "LP_Enable");
}

Routine GameManager::LP_Enable() {
    // Everything under LevelParent goes through a deactivation and an activation.
    // DestroyLevelObjects keeps the parent itself, so a replay during the wait does not break the
    // second Show.
    Show(LevelParent, false);
    co_await Wait(0.1f);
    Show(LevelParent, true);
}

void GameManager::USE_Winch() {
    InitWinch();
    Show(Welcome_Panel, false);
}

}  // namespace rb
