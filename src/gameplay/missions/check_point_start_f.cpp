/*
 * Offers the current checkpoint level when the jeep enters the trigger and starts the run when the
 * offer is accepted. Activation reads the stored counter into CP, and Play_Level or Replay_Level
 * then places the jeep, builds the course and hands over to the countdown in StartWait. CP is the
 * level on offer and played_ the level last started, so the two can differ after a win.
 */
#include "gameplay/missions/check_point_start_f.h"

#include <algorithm>
#include <string>

#include "gameplay/manager/game_manager.h"
#include "gameplay/manager/mission_links.h"
#include "gameplay/missions/countdown.h"
#include "gameplay/missions/course_start.h"
#include "gameplay/missions/level_index.h"
#include "gameplay/missions/mission_offer.h"
#include "gameplay/missions/run_records.h"
#include "gameplay/spawn/jeep_set_up.h"
#include "platform/core/bindings.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rb {

RB_CLASS_DEF(CheckPointStartF)
RB_BINDABLE(CheckPointStartF, Play_Level);
RB_BINDABLE(CheckPointStartF, Replay_Level);
RB_BINDABLE(CheckPointStartF, Replay_Level_Win);

namespace {
constexpr const char* kCounterKeys[4] = {"CpForrest", "CpSand", "CpSnow", "CpStunt"};
constexpr const char* kReward = "3500";
std::string Statement(int level) {
    return "CHECK POINT LEVEL #" + std::to_string(level + 1);
}
}  // namespace

void CheckPointStartF::OnActivate() {
    Check();
    Instance = this;
    MissionStarters::checkpoint = this;
}

void CheckPointStartF::OnDeactivate() {
    WithdrawMissionOffer({Info_Panel, Statment, Reward, Icon, Yes});
}

void CheckPointStartF::Check() {
    // With "MODE" outside 0 to 3 there is no key, and CP keeps the value it had.
    const char* key = CounterKey(kCounterKeys);
    if (!key) return;
    // The shorter table sets the limit so that CP is valid in both: 10 start points, 8 prefabs and
    // a counter of 12 give CP 7. With no levels the clamp returns -1, which is raised to 0, and
    // placing the jeep then fails with a logged error.
    const int levels = static_cast<int>(std::min(StartPos.size(), levelPrefabs.size()));
    CP = std::max(ClampToLevels(Prefs::GetInt(key), levels), 0);
}

void CheckPointStartF::OnTriggerEnter(Collider& other) {
    if (!IsJeep(other)) return;
    // A stored value of 9 still brings up the offer, 10 no longer does.
    if (Prefs::GetInt("Checkpoint") > 9) return;
    ShowMissionOffer({Info_Panel, Statment, Reward, Icon, Yes}, Statement(CP), kReward, TimeImage,
                     [self = Ref<CheckPointStartF>(this)] {
                         if (self) self->Play_Level();
                     });
    if (OfferRecordLine* line = OfferRecordLine::Instance.get())
        line->Show(RunKind::Checkpoint, CP);
}

void CheckPointStartF::OnTriggerExit(Collider& other) {
    if (!IsJeep(other)) return;
    if (ui::Button* yes = Yes.get()) yes->onClick.RemoveAllListeners();
    HideMissionOffer({Info_Panel, Statment, Reward, Icon, Yes});
}

bool CheckPointStartF::PlaceJeepAndCreateCourse(int level) {
    // The rb:: prefix is needed: inside the class the bare name finds this one-argument member,
    // not the shared function.
    return rb::PlaceJeepAndCreateCourse(level, StartPos, levelPrefabs, LevelParent.get(),
                                        "CheckPointStartF", "checkpoint");
}

void CheckPointStartF::Play_Level() {
    if (GameObject* panel = Info_Panel.get()) panel->SetActive(false);
    // Holds the jeep still through the countdown; atRelease in StartWait lets it go.
    SetJeepKinematic(true);
    SetJeepDrag(0);
    if (!PlaceJeepAndCreateCourse(CP)) {
        // No countdown follows a failed start, so the jeep must be let go here or it would stay
        // frozen.
        SetJeepKinematic(false);
        return;
    }
    // Set only once the course exists, so a failed start leaves the last played level as it was.
    played_ = CP;
    if (GameObject* panel = Info_Panel.get()) panel->SetActive(false);
    StartWait();
}

// The level last run, not the one on offer: showing the start points again after a
// win has already moved the offer on to the next level.
void CheckPointStartF::Replay_Level() {
    Log::Info("START LEVEL");
    SetJeepDrag(0);
    const int level = playedLevel();
    if (!PlaceJeepAndCreateCourse(level)) return;
    played_ = level;
    WriteOfferTexts({Info_Panel, Statment, Reward, Icon, Yes}, Statement(level), kReward);
    StartWait();
}

void CheckPointStartF::Replay_Level_Win() {
    Replay_Level();
}

void CheckPointStartF::StartWait() {
    // Both callbacks run seconds after this method returns, so they capture nothing and look up
    // the manager and the jeep when called.
    auto atGo = [] {
        if (GameManager* gm = GameManager::Instance.get())
            if (GameObject* hud = gm->checkpointlevels.CP_Item.get()) hud->SetActive(true);
    };
    auto atRelease = [] {
        SetJeepKinematic(false);
        if (JeepSetUp* jeep = JeepSetUp::Instance.get()) jeep->Cp_level = true;
        if (GameManager* gm = GameManager::Instance.get())
            if (GameObject* mp = gm->_MP_.get()) mp->SetActive(false);
    };
    StartRoutine(RunCountdown(CountDownText, atGo, atRelease), "StartWait");
}

}  // namespace rb
