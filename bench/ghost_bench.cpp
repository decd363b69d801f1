// What the ghosts cost: a gameplay frame of a checkpoint replay that records the run
// and drives the best run's ghost beside the jeep, against the same frame of the same
// replay with the recorder and the ghost player switched off, block by block in turn.
// And the size of a ghost file per minute of run, against the minute's samples alone.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_game.h"
#include "gameplay/ghost/ghost_file.h"
#include "gameplay/missions/ghost_player.h"
#include "gameplay/missions/ghost_recorder.h"
#include "platform/core/game_object.h"
#include "ratio_reporter.h"

namespace {

constexpr int kBlocks = 40;
constexpr int kFramesPerBlock = 30;    // the whole measure: 40 s of a run, inside its clock
constexpr float kBestRunSeconds = 45;  // the ghost outlasts the frames measured

struct GhostRun : rb::bench::BenchGame {
    GhostRun() : BenchGame("ghost") {}
    void ThroughTheGates() {
        for (int gate = 1; Find("CP" + std::to_string(gate)); ++gate) {
            Run("place CP" + std::to_string(gate));
            Run("frames 3");
        }
        Run("place EndCp");
        Run("frames 3");
        if (Run("active CpWinPanel") != "1") Fail("the run was not won");
    }

    // Forest checkpoint level 1 won once after kBestRunSeconds of driving, then
    // replayed: the jeep under throttle, the run recorded and the ghost driving.
    void StartReplayWithGhost() {
        Run("setpref int MODE 0");
        session().engine().LoadScene("Gameplay");
        Run("frames 2");
        Run("click USE_Winch");
        Run("place Mission_Pickers[0]/CheckPointStartF");
        Run("frames 3");
        Run("click Yes");
        Run("advance 4.7");
        Run("drive 1 0.1");
        Run("advance " + std::to_string(kBestRunSeconds));
        ThroughTheGates();
        Run("click CP_ReplayWin");
        Run("advance 4.7");
        Run("drive 1 -0.1");
        Run("advance 0.5");
        if (Run("ghost") == "none") Fail("no ghost drives the replay");
        if (!rb::GhostRecorder::Running(rb::RunKind::Checkpoint))
            Fail("the replay is not recorded");
    }
};

// Blocks of frames with the recorder and the ghost player on and off in turn, in one
// replay, so the two figures share the same world, jeep and machine load; each is the
// median block's time per frame.
void PrintFrameCostRow() {
    GhostRun run;
    run.StartReplayWithGhost();
    rb::GameObject* group = run.Find("CP_Item");
    auto* recorder = group->GetComponent<rb::GhostRecorder>();
    auto* player = group->GetComponent<rb::GhostPlayer>();
    std::vector<double> on, off;
    for (int block = 0; block < kBlocks; ++block)
        for (const bool ghosts : {true, false}) {
            recorder->SetEnabled(ghosts);
            player->SetEnabled(ghosts);
            run.session().Frame();  // the ghost is built (or taken away) outside the timing
            if ((run.Run("ghost") != "none") != ghosts)
                run.Fail("the ghost does not follow its player's switch");
            const auto start = std::chrono::steady_clock::now();
            for (int f = 0; f < kFramesPerBlock; ++f) run.session().Frame();
            const std::chrono::duration<double, std::nano> took =
                std::chrono::steady_clock::now() - start;
            (ghosts ? on : off).push_back(took.count() / kFramesPerBlock);
        }
    if (recorder->recording().samples.size() < kFramesPerBlock / 2)
        run.Fail("the recorder did not record");
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double withGhost = median(on), without = median(off);
    std::printf(
        "gameplay frame with the run recorded and the ghost driving: %.1f us, without: %.1f us "
        "(%.2fx)\n",
        withGhost / 1000, without / 1000, withGhost / without);
    // Recording the run and driving the ghost may cost at most a fifth of the frame.
    rb::bench::PrintGoal("ghost_record_and_play_vs_without", withGhost, without, "ns",
                         rb::bench::MaxRatio(1.2));
}

// The best run of kBestRunSeconds as saved, scaled to a minute; the baseline is a
// minute of samples with no header or gate times.
void PrintFileSizeRow() {
    GhostRun run;
    run.StartReplayWithGhost();
    const std::filesystem::path file = run.dir() / "ghost-cp-0-1.ghost";
    const std::optional<rb::Ghost> ghost = rb::LoadGhostFile(file);
    if (!ghost || ghost->samples.size() < 2) run.Fail("no ghost file was saved");
    const double minutes = ghost->duration() / 60.0;
    const double perMinute =
        static_cast<double>(std::filesystem::file_size(file)) / minutes / 1024.0;
    const double samplesOnly = 60.0 * rb::kGhostRate * rb::kGhostSampleBytes / 1024.0;
    std::printf("ghost file per minute of run: %.1f KiB (a minute of samples alone: %.1f KiB)\n",
                perMinute, samplesOnly);
    // A 20-minute run, the longest a ghost keeps, stays a small file.
    rb::bench::PrintGoal("ghost_file_per_minute_vs_samples", perMinute, samplesOnly, "KiB", "70");
}

}  // namespace

int main() {
    PrintFrameCostRow();
    PrintFileSizeRow();
    return 0;
}
