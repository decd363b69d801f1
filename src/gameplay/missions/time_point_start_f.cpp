/*
 * Takes a time trial from the offer to the moment the jeep is let go. Activation turns the stored
 * counter into CP, the level on offer; driving in shows the offer, and accepting it runs
 * Play_Level(), which places the jeep, creates the course and starts the countdown. played_ is set
 * only once a course has been created. Replays, the clock and the booking go by playedLevel(), so
 * they stay with the run in play when the counter moves on after a win.
 */
#include "gameplay/missions/time_point_start_f.h"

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
#include "platform/core/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rb {

RB_CLASS_DEF(TimePointStartF)
RB_BINDABLE(TimePointStartF, Play_Level);
RB_BINDABLE(TimePointStartF, Replay_Level);
RB_BINDABLE(TimePointStartF, Replay_Level_Win);

namespace {
// The stunt environment has no time-trial counter of its own: its starter keeps
// the level it had (0 from creation).
constexpr const char* kCounterKeys[4] = {"TimeForrest", "TimeSand", "TimeSnow", ""};
constexpr const char* kReward = "4000";
std::string Statement(int level) {
    // Levels count from 0 inside and from 1 on the panel: level 3 reads "LEVEL #4".
    return "Time Mission LEVEL #" + std::to_string(level + 1);
}
}  // namespace

void TimePointStartF::OnCreate() {
    // The first starter created keeps the slot and is the one registered for time trials.
    if (!Instance) {
        Instance = this;
        MissionStarters::timeTrial = this;
    }
    // A win leaves the time scale at 0; a starter created after that sets time running again.
    Time::SetTimeScale(1);
}

void TimePointStartF::OnActivate() {
    Check();
}

void TimePointStartF::Check() {
    const char* key = CounterKey(kCounterKeys);
    if (!key) return;
    // A level needs both a start position and a course, so the shorter list sets the count: 10
    // positions and 8 courses make 8 levels.
    const int levels = static_cast<int>(std::min(StartPos.size(), levelPrefabs.size()));
    // The outer max keeps CP from going negative when there are no levels at all.
    CP = std::max(ClampToLevels(Prefs::GetInt(key), levels), 0);
}

void TimePointStartF::OnDeactivate() {
    WithdrawMissionOffer({Info_Panel, Statment, Reward, Icon, Yes});
}

void TimePointStartF::OnTriggerEnter(Collider& other) {
    if (!IsJeep(other)) return;
    if (Prefs::GetInt("TimePoint") > 9) return;
    ShowMissionOffer({Info_Panel, Statment, Reward, Icon, Yes}, Statement(CP), kReward, CheckPoint,
                     [self = Ref<TimePointStartF>(this)] {
                         // The button may outlast this starter, so the listener holds a Ref and
                         // tests it at the click.
                         if (self) self->Play_Level();
                     });
    // Has to follow ShowMissionOffer(): the line sets its Instance in OnActivate(), which runs
    // when the panel it belongs to is shown.
    if (OfferRecordLine* line = OfferRecordLine::Instance.get()) line->Show(RunKind::TimeTrial, CP);
}

void TimePointStartF::OnTriggerExit(Collider& other) {
    if (!IsJeep(other)) return;
    HideMissionOffer({Info_Panel, Statment, Reward, Icon, Yes});
}

bool TimePointStartF::PlaceJeepAndCreateCourse(int level) {
    return rb::PlaceJeepAndCreateCourse(level, StartPos, levelPrefabs, LevelParent.get(),
                                        "TimePointStartF", "time-trial");
}

void TimePointStartF::Play_Level() {
    if (GameObject* panel = Info_Panel.get()) panel->SetActive(false);
    // Held from before the move until atRelease, so the jeep stays on the start during the
    // countdown.
    SetJeepKinematic(true);
    SetJeepDrag(0);
    // A course template is not a scene object, so there is nothing to show here
    // beyond the copy just created.
    if (!PlaceJeepAndCreateCourse(CP)) {
        // No countdown follows a failed placement, so the hold is undone here; otherwise nothing
        // would let the jeep go.
        SetJeepKinematic(false);
        return;
    }
    played_ = CP;
    StartWait();
}

// The level last run, not the one on offer: showing the start points again after a
// win has already moved the offer on to the next level.
void TimePointStartF::Replay_Level() {
    SetJeepDrag(0);
    const int level = playedLevel();
    // On failure played_ and the panel's texts keep their values, and no countdown starts.
    if (!PlaceJeepAndCreateCourse(level)) return;
    played_ = level;
    WriteOfferTexts({Info_Panel, Statment, Reward, Icon, Yes}, Statement(level), kReward);
    StartWait();
}

void TimePointStartF::Replay_Level_Win() {
    Replay_Level();
}

void TimePointStartF::StartWait() {
    // Both callbacks run later, during the countdown. They capture nothing and look the manager
    // and jeep up at that time, so neither can hold a stale pointer.
    auto atGo = [] {
        if (GameManager* gm = GameManager::Instance.get())
            if (GameObject* hud = gm->timelevels.Time_Item.get()) hud->SetActive(true);
    };
    auto atRelease = [] {
        // Ends the hold begun in Play_Level().
        SetJeepKinematic(false);
        if (JeepSetUp* jeep = JeepSetUp::Instance.get()) jeep->time_level = true;
        if (GameManager* gm = GameManager::Instance.get())
            if (GameObject* mp = gm->_MP_.get()) mp->SetActive(false);
    };
    StartRoutine(RunCountdown(CountDownText, atGo, atRelease), "StartWait");
}

}  // namespace rb
