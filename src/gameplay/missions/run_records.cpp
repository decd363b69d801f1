/*
 * Carries a finished run from the end gate to the panels. BookFinishedRun() works out the time
 * from the running clock, stores a new best with its ghost, awards the medal and keeps the result
 * in memory. The win panel's line reads that result as it activates, so the booking has to come
 * before the panel is shown. The offer line and the medal count do not use it: they ask for the
 * held bests and medals.
 */
#include "gameplay/missions/run_records.h"

#include <array>
#include <cmath>

#include "gameplay/missions/check_point_start_f.h"
#include "gameplay/missions/ghost_recorder.h"
#include "gameplay/missions/time_count_down.h"
#include "gameplay/missions/time_point_start_f.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

namespace rb {

namespace {
// One slot for each kind, empty until a run of that kind is booked. It lives in memory only; the
// bests themselves are in Prefs.
std::array<std::optional<FinishedRun>, 2> g_last;

std::optional<FinishedRun>& Last(RunKind kind) {
    return g_last[kind == RunKind::Checkpoint ? 0 : 1];
}

}  // namespace

int PlayedCourseLevel(RunKind kind) {
    if (kind == RunKind::Checkpoint) {
        if (CheckPointStartF* s = CheckPointStartF::Instance.get()) return s->playedLevel();
    } else if (TimePointStartF* s = TimePointStartF::Instance.get()) {
        return s->playedLevel();
    }
    return -1;
}

std::optional<FinishedRun> BookFinishedRun(RunKind kind) {
    const TimeCountDown* clock = TimeCountDown::Instance.get();
    const int level = PlayedCourseLevel(kind);
    if (!clock || level < 0) {
        // An end gate reached outside a timed run (its clock already gone) has no time to keep.
        Log::Info("personal best: no running clock at the end gate; no time kept");
        return std::nullopt;
    }
    // The time used is the limit less what is left: 60 s with 17.69 s left is 42.31 s, booked as
    // 42,310 ms. Rounding matters because the float difference can fall just short of a whole
    // millisecond, which a plain cast would cut off.
    const double seconds =
        static_cast<double>(clock->totalTime) - static_cast<double>(clock->secondsLeft());
    const int ms = static_cast<int>(std::lround(seconds * 1000.0));
    FinishedRun run;
    const int env = Prefs::GetInt("MODE");
    run.result = BookRunTime(kind, env, level, ms);
    // Only a new best becomes the level's ghost: the ghost is always the run to beat.
    if (run.result.newBest) SaveGhostOfBestRun(kind, env, level);
    if (const MedalTimes* targets = MedalTable::For(kind, env, level)) {
        run.targets = *targets;
        run.medal = MedalFor(*targets, ms);
        AwardMedal(kind, env, level, run.medal);
    }
    // Kept whether or not it is a new best, as the win panel shows slower runs too.
    Last(kind) = run;
    return run;
}

std::optional<FinishedRun> LastRunResult(RunKind kind) {
    return Last(kind);
}

void ForgetRunResults() {
    g_last = {};
}

std::string BestLineText(RunKind kind, int env, int level) {
    const int best = BestTimeMs(kind, env, level);
    // Handled first because FormatRunTime() would turn the negative kNoBest into "0:00.00".
    if (best == kNoBest) return "no time yet";
    const Medal held = HeldMedal(kind, env, level);
    return "BEST " + FormatRunTime(best) +
           (held == Medal::None ? "" : std::string("  ") + MedalName(held));
}

void OfferRecordLine::OnActivate() {
    // The first active line keeps the slot, and OnDeactivate() frees it only for that same line.
    if (!Instance) Instance = this;
}

// Cleared as the panel goes, so an offer that writes no line (a stunt) shows none.
void OfferRecordLine::OnDeactivate() {
    Clear();
    if (Instance.get() == this) Instance = nullptr;
}

void OfferRecordLine::Show(RunKind kind, int level) {
    const int env = Prefs::GetInt("MODE");
    if (ui::Text* t = text.get()) t->text = BestLineText(kind, env, level);
    if (ui::Text* t = targets.get()) {
        // A level without targets gets an empty text, so the targets of the level offered before
        // do not stay on show.
        const MedalTimes* times = MedalTable::For(kind, env, level);
        t->text = times ? MedalTargetsText(*times) : "";
    }
}

void OfferRecordLine::Clear() {
    if (ui::Text* t = text.get()) t->text.clear();
    if (ui::Text* t = targets.get()) t->text.clear();
}

void WinRecordLine::OnActivate() {
    const std::optional<FinishedRun> run = LastRunResult(kind);
    // Points into the local copy above, so it is good only until this method returns.
    const RunResult* r = run ? &run->result : nullptr;
    // On a new best both figures are the same, because bestMs already holds this run's time.
    if (ui::Text* t = text.get())
        t->text = r ? "TIME " + FormatRunTime(r->timeMs) +
                          (r->bestMs == kNoBest ? "" : "   BEST " + FormatRunTime(r->bestMs))
                    : "";
    // Set either way, so a label left on by an earlier win goes off again after a slower run.
    if (GameObject* label = newBest.get()) label->SetActive(r && r->newBest);
    if (ui::Text* t = medal.get())
        t->text =
            run && run->medal != Medal::None ? std::string(MedalName(run->medal)) + " MEDAL" : "";
    if (ui::Text* t = targets.get())
        t->text = run && run->targets ? MedalTargetsText(*run->targets) : "";
}

void MedalCountLine::OnActivate() {
    // Counted again on each activation, so medals won since the last showing are included.
    const MedalCounts c = CountMedals(env, levels);
    if (ui::Text* t = text.get())
        t->text = Cat("GOLD ", c.gold, "  SILVER ", c.silver, "  BRONZE ", c.bronze);
}

}  // namespace rb
