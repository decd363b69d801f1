#pragma once
// Where the personal bests meet play: the finished run booked at the end gate, the
// offer panel's line with the level's best, and the win panel's line with this run's
// time against the best.

#include <optional>

#include "gameplay/missions/medals.h"
#include "gameplay/missions/personal_best.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace rb {

namespace ui {
class Text;
}

// The level the starter of a kind last ran (or offers, before any run), -1 without one.
int PlayedCourseLevel(RunKind kind);

// A finished run: its time against the best, and the medal its time earned on the
// level's targets (none when the level has no targets).
struct FinishedRun {
    RunResult result;
    Medal medal = Medal::None;
    std::optional<MedalTimes> targets;
};

// Books the run that has just reached its end gate: its time is what the clock of
// the running heads-up group has counted, its level the one its starter last ran,
// its environment "MODE". Nothing (and a logged error) without a clock or starter.
std::optional<FinishedRun> BookFinishedRun(RunKind kind);
// The last run booked of a kind since start-up, if any.
std::optional<FinishedRun> LastRunResult(RunKind kind);
// Forgets the booked runs (a new session, or a test).
void ForgetRunResults();

// "BEST 0:42.31", with the medal held after it ("BEST 0:42.31  SILVER"), or "no time yet".
std::string BestLineText(RunKind kind, int env, int level);

// The best-time line of the shared offer panel. The checkpoint and time-trial
// starters fill it; every other offer clears it.
class OfferRecordLine final : public Behaviour {
    RB_CLASS(OfferRecordLine)
  public:
    static inline Ref<OfferRecordLine> Instance;
    Ref<ui::Text> text;
    Ref<ui::Text> targets;  // the level's medal times

    void Show(RunKind kind, int level);
    void Clear();

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

// On a win panel: when the panel shows, this run's time and the best ("TIME 0:44.10
// BEST 0:42.31"), and the "NEW BEST" label when this run set it.
class WinRecordLine final : public Behaviour {
    RB_CLASS(WinRecordLine)
  public:
    RunKind kind = RunKind::Checkpoint;
    Ref<ui::Text> text;
    Ref<GameObject> newBest;
    Ref<ui::Text> medal;    // "GOLD MEDAL", or empty
    Ref<ui::Text> targets;  // the level's medal times

  protected:
    void OnActivate() override;
};

// Under an environment's tile of the environment choice: the medals held there, as
// "GOLD 2  SILVER 1  BRONZE 0", counted each time the choice shows.
class MedalCountLine final : public Behaviour {
    RB_CLASS(MedalCountLine)
  public:
    int env = 0;
    int levels = 10;  // levels of each kind
    Ref<ui::Text> text;

  protected:
    void OnActivate() override;
};

}  // namespace rb
