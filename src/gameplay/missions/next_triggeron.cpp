/*
 * Reacts to the jeep driving into a gate, with the gate's tag choosing the outcome. A "CP" gate
 * shows the next one, has the split noted and raises the counter. The two end tags share one win
 * sequence, which books the run, swaps the heads-up group for the win panel and stops time.
 */
#include "gameplay/missions/next_triggeron.h"

#include "gameplay/manager/game_manager.h"
#include "gameplay/manager/mission_links.h"
#include "gameplay/missions/cp_count.h"
#include "gameplay/missions/level_index.h"
#include "gameplay/missions/run_records.h"
#include "gameplay/missions/split_board.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"

namespace rb {

namespace {
void Show(const Ref<GameObject>& object, bool value) {
    if (GameObject* o = object.get()) o->SetActive(value);
}
}  // namespace

void NextTriggeron::DisableOwnCollider() {
    if (auto* box = gameObject().GetComponent<BoxCollider>()) box->SetEnabled(false);
}

void NextTriggeron::OnTriggerEnter(Collider& other) {
    if (!IsJeep(other)) return;
    if (gameObject().CompareTag("CP")) {
        Log::Info("LEVEL CP");
        // Switched off before anything is counted, so that one pass counts once.
        DisableOwnCollider();
        Show(Next_Cp, true);
        PassCourseGate();
        if (CP_Count* counter = CP_Count::Instance.get()) {
            counter->Count += 1;
            counter->ADD();
        }
        gameObject().SetActive(false);
    } else if (gameObject().CompareTag("EndCp")) {
        Win(false);
    } else if (gameObject().CompareTag("EndTm")) {
        Win(true);
    }
}

// The end gate wins whatever the counter holds: the chain of gates keeps the order.
void NextTriggeron::Win(bool timeTrial) {
    // Booked first, while the run's clock is still up.
    BookFinishedRun(timeTrial ? RunKind::TimeTrial : RunKind::Checkpoint);
    DisableOwnCollider();
    GameManager* gm = GameManager::Instance.get();
    if (gm) gm->checkpointlevels.Cp_Level = false;
    if (CP_Count* counter = CP_Count::Instance.get()) counter->Count += 1;
    Log::Info("LEVEL COMPLETE CP");
    // Hiding the heads-up group also switches off its clock, whose OnDeactivate() clears
    // TimeCountDown::Instance. A booking made after this point would find no clock and keep no
    // time.
    if (gm) {
        if (timeTrial) {
            gm->Check_Time();
            Show(gm->timelevels.Time_Item, false);
            Show(gm->timelevels.TimeWinPanel, true);
        } else {
            gm->Check();
            Show(gm->checkpointlevels.CP_Item, false);
            Show(gm->checkpointlevels.CpWinPanel, true);
        }
    }
    PauseGameAudio(true);
    gameObject().SetActive(false);
    // Whatever adds up Time::deltaTime() stands still from here until the scale is raised again.
    Time::SetTimeScale(0);
    ShowInterstitialAtMissionPanel();
}

}  // namespace rb
