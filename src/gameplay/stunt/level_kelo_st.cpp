#include "gameplay/stunt/level_kelo_st.h"

#include "gameplay/manager/game_manager.h"
#include "gameplay/manager/mission_links.h"
#include "gameplay/missions/level_index.h"

namespace rb {

namespace {
void Show(const Ref<GameObject>& object, bool value) {
    if (GameObject* o = object.get()) o->SetActive(value);
}
}  // namespace

void LevelKeloST::OnTriggerEnter(Collider& other) {
    if (!IsJeep(other)) return;
    isInsideTrigger = true;
    waiting_ = false;
    Show(FillBar, true);
    Show(Stop, true);
    Show(Tick, false);
}

// One wait per entry: leaving at any moment stops it and the next entry starts it
// over. A jeep that stays after its win is not won again (a routine per physics
// step would show the panel again and ask for an interstitial every step).
void LevelKeloST::OnTriggerStay(Collider& other) {
    if (!IsJeep(other) || !isInsideTrigger || waiting_) return;
    waiting_ = true;
    StartRoutine(LevelCompleteCoroutine(), "LevelCompleteCoroutine");
}

// A hidden level stops the wait with its routines; it starts over from the next entry.
void LevelKeloST::OnDeactivate() {
    waiting_ = false;
}

void LevelKeloST::OnTriggerExit(Collider& other) {
    if (!IsJeep(other)) return;
    isInsideTrigger = false;
    waiting_ = false;
    Show(FillBar, false);
    Show(Stop, true);
    Show(Tick, false);
    StopAllRoutines();
}

Routine LevelKeloST::LevelCompleteCoroutine() {
    co_await Wait(4.5f);
    Show(FillBar, false);
    Show(Stop, false);
    Show(Tick, true);
    co_await Wait(0.5f);
    if (isInsideTrigger) LevelComplete();
}

void LevelKeloST::LevelComplete() {
    Show(FillBar, false);
    if (GameManager* gm = GameManager::Instance.get()) Show(gm->Stuntlevels.StWinPanel, true);
    ShowInterstitialAtMissionPanel();
}

}  // namespace rb
