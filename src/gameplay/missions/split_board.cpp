/*
 * Compares the run in play with the best run at each gate passed. PassCourseGate() has the running
 * recorder note the time, then hands the gate's index and time to the board of the same kind. The
 * board takes the best run from the GhostPlayer on its own object and shows the difference for a
 * short while. Active boards register in a slot per kind, so a gate needs no reference to them.
 */
#include "gameplay/missions/split_board.h"

#include <cstdlib>

#include "gameplay/missions/ghost_player.h"
#include "gameplay/missions/ghost_recorder.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace rb {

namespace {
Ref<SplitBoard> g_running[2];
Ref<SplitBoard>& Slot(RunKind kind) {
    return g_running[kind == RunKind::Checkpoint ? 0 : 1];
}
}  // namespace

std::optional<int> SplitAtGate(const Ghost& best, std::size_t gate, std::uint32_t ms) {
    if (gate >= best.gateMs.size()) return std::nullopt;
    // Both sides are widened to signed 64 bits because an unsigned difference would wrap when this
    // run is ahead: 12,480 less 13,000 has to give -520.
    return static_cast<int>(static_cast<std::int64_t>(ms) -
                            static_cast<std::int64_t>(best.gateMs[gate]));
}

std::string SplitText(int ms) {
    if (ms == 0) return "0.00";
    const int a = std::abs(ms);
    const std::string run = FormatRunTime(a);  // "m:ss.hh"
    // Under a minute the "0:" and a leading zero of the seconds say nothing.
    std::string shown = run;
    if (a < 60'000) {
        // For 1300 ms, "0:01.30" becomes "01.30" and then "1.30"; for 12,050 ms, "12.05" keeps
        // both digits.
        shown = run.substr(run.find(':') + 1);
        if (shown.size() > 4 && shown[0] == '0') shown.erase(0, 1);
    }
    return (ms < 0 ? "-" : "+") + shown;
}

void PassCourseGate() {
    // A gate does not know which kind of run is on, so both are tried and a kind without a running
    // recorder is passed over.
    for (RunKind kind : {RunKind::Checkpoint, RunKind::TimeTrial}) {
        GhostRecorder* recorder = GhostRecorder::Running(kind);
        if (!recorder) continue;
        const std::uint32_t ms = recorder->PassGate();
        // The gate just noted is the last in the recorder's list, so its index is the size less
        // one.
        if (SplitBoard* board = SplitBoard::Running(kind))
            board->Show(recorder->recording().gateMs.size() - 1, ms);
    }
}

SplitBoard* SplitBoard::Running(RunKind kind) {
    return Slot(kind).get();
}

void SplitBoard::OnActivate() {
    Slot(kind) = this;
    Hide();
}

void SplitBoard::OnDeactivate() {
    // Another board of this kind may have taken the slot since, and its entry must stay.
    if (Slot(kind).get() == this) Slot(kind) = nullptr;
    Hide();
}

void SplitBoard::Show(std::size_t gate, std::uint32_t ms) {
    const GhostPlayer* player = gameObject().GetComponent<GhostPlayer>();
    const Ghost* best = player ? player->bestRun() : nullptr;
    // Without a loaded best run there is nothing to measure against, and the label stays as it is.
    if (!best) return;
    const std::optional<int> split = SplitAtGate(*best, gate, ms);
    if (!split) return;
    ui::Text* t = text.get();
    if (!t) {
        Log::Error("SplitBoard: no text to show the split on");
        return;
    }
    t->text = SplitText(*split);
    t->color = *split < 0 ? ahead : behind;
    if (*split == 0) t->color = Color::White();
    t->gameObject().SetActive(true);
    // A split that comes while another is still up replaces it and gets the full time again.
    shownFor_ = kSplitShowSeconds;
}

void SplitBoard::PerFrame() {
    // Zero means that no split is up.
    if (shownFor_ <= 0) return;
    shownFor_ -= Time::deltaTime();
    if (shownFor_ <= 0) Hide();
}

void SplitBoard::Hide() {
    shownFor_ = 0;
    if (ui::Text* t = text.get()) t->gameObject().SetActive(false);
}

}  // namespace rb
