/*
 * Runs the clock of a timed run and fails the run when it reaches zero. Activation claims
 * Instance, settles the level and loads its limit into both totalTime and currentTime. After that
 * PerFrame() lowers only currentTime, so the gap between the two is the time used, which is what
 * BookFinishedRun() reads through Instance. Deactivation gives Instance up, and from then on no
 * run can be booked.
 */
#include "gameplay/missions/time_count_down.h"

#include <cstdio>
#include <vector>

#include "gameplay/manager/game_manager.h"
#include "gameplay/manager/mission_links.h"
#include "gameplay/missions/level_index.h"
#include "gameplay/missions/time_point_start_f.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

namespace rb {

namespace {
// The stunt environment has no time-trial counter: the clock keeps its level.
constexpr const char* kCounterKeys[4] = {"TimeForrest", "TimeSand", "TimeSnow", ""};

bool Limit(const std::vector<int>& table, int index, const char* name, int& out) {
    const int i = ClampToLevels(index, static_cast<int>(table.size()));
    // A negative index stands for an empty table. `out` is then untouched, so the caller has to
    // look at the returned value.
    if (i < 0) {
        Log::Error(Cat("TimeCountDown: ", name, " is empty"));
        return false;
    }
    out = table[static_cast<std::size_t>(i)];
    return true;
}

void Show(const Ref<GameObject>& object, bool value) {
    if (GameObject* o = object.get()) o->SetActive(value);
}
}  // namespace

void TimeCountDown::Inst() {
    // A clock that finds the slot taken leaves it alone, and OnDeactivate() clears it only for its
    // owner.
    if (!Instance) Instance = this;
}

// The time of the level in play: after a replay of a won level the counter already
// names the next one.
void TimeCountDown::Check() {
    if (const TimePointStartF* starter = TimePointStartF::Instance.get()) {
        CP = starter->playedLevel();
        return;
    }
    // The stored counter decides only when there is no starter to ask. Where the environment has
    // no key, CP stays as it was.
    if (const char* key = CounterKey(kCounterKeys)) CP = Prefs::GetInt(key);
}

void TimeCountDown::OnActivate() {
    Inst();
    Check();
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    int limit = 0;
    bool found = false;
    if (level == LevelType::TimePoint) {
        found = Limit(gm->timelevels.Time_Time, CP, "Time_Time", limit);
    } else if (level == LevelType::CheckPoint) {
        // Every checkpoint run has the time of the first level.
        found = Limit(gm->checkpointlevels.CP_Time, Prefs::GetInt("Checkpoint"), "CP_Time", limit);
    }
    // Without a limit currentTime is not touched; on a fresh clock it is 0, which PerFrame() takes
    // as stopped.
    if (!found) return;
    // Both have to start from the same value, or the booked time would be off by the difference.
    totalTime = static_cast<float>(limit);
    currentTime = totalTime;
}

void TimeCountDown::OnDeactivate() {
    if (Instance == this) Instance.reset();
}

void TimeCountDown::PerFrame() {
    // Zero or less means stopped. This is also what makes Expire() run once, on the frame that
    // reaches or crosses zero, and not on each frame after it.
    if (!(currentTime > 0)) return;
    currentTime -= Time::deltaTime();
    if (ui::Text* t = _text.get()) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(currentTime));
        t->text = buffer;
    }
    if (currentTime <= 0) Expire();
}

// Shows the fail panel of the clock's own kind and puts the heads-up group away. Nothing is booked
// on this path, so a failed run leaves the level's best, ghost and medal alone. Hiding the group
// can deactivate this clock halfway through, which does no harm because the steps after it use
// only `gm` and free functions.
void TimeCountDown::Expire() {
    GameManager* gm = GameManager::Instance.get();
    if (level == LevelType::CheckPoint) {
        if (gm) Show(gm->checkpointlevels.CpFailPanel, true);
        PauseGameAudio(true);
        if (gm) Show(gm->checkpointlevels.CP_Item, false);
        if (gm) Show(gm->_MP_, true);
        ResetCarLook();
        Log::Info("Countdown Ended CP!");
        ShowInterstitialAtMissionPanel();
    } else if (level == LevelType::TimePoint) {
        if (gm) {
            Show(gm->timelevels.TimeFailPanel, true);
            Show(gm->timelevels.Time_Item, false);
            Show(gm->_MP_, true);
        }
        PauseGameAudio(true);
        ResetCarLook();
        Log::Info("Countdown Ended Drift!");
        ShowInterstitialAtMissionPanel();
    }
}

}  // namespace rb
