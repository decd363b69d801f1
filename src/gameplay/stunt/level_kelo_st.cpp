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
    Show(FillBar, true);
    Show(Stop, true);
    Show(Tick, false);
}

// One routine per physics step in the zone: whichever finds the jeep still inside
// after its five seconds wins, so leaving at any moment (which stops them all)
// starts the wait over.
void LevelKeloST::OnTriggerStay(Collider& other) {
    if (!IsJeep(other) || !isInsideTrigger) return;
    StartRoutine(LevelCompleteCoroutine(), "LevelCompleteCoroutine");
}

void LevelKeloST::OnTriggerExit(Collider& other) {
    if (!IsJeep(other)) return;
    isInsideTrigger = false;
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
    ShowInterstitialIfReady();
}

}  // namespace rb
