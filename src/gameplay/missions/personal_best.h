#pragma once
// Personal bests of the checkpoint runs and time trials: the fastest finish of each
// level, per environment and kind, kept in the settings store in milliseconds under
// keys of their own (the mission counters and rewards are not touched).

#include <string>

namespace rb {

enum class RunKind { Checkpoint = 0, TimeTrial = 1 };

inline constexpr int kNoBest = -1;

// "BestCp2_4": the checkpoint best of environment 2, level index 3 (shown as level 4).
std::string BestTimeKey(RunKind kind, int env, int level);
// The stored best of a level (level index from 0) in milliseconds, or kNoBest.
int BestTimeMs(RunKind kind, int env, int level);

// What a finished run did to its level's best.
struct RunResult {
    RunKind kind = RunKind::Checkpoint;
    int env = 0;
    int level = 0;
    int timeMs = 0;
    int bestMs = kNoBest;          // the best after this run
    int previousBestMs = kNoBest;  // the best before it
    bool newBest = false;
};

// Stores `timeMs` as the level's best when there was none or it is faster. A time of
// 0 or less is refused with a logged error and changes nothing.
RunResult BookRunTime(RunKind kind, int env, int level, int timeMs);

// "1:05.40": minutes, seconds and hundredths, as the panels show a run time.
std::string FormatRunTime(int ms);

}  // namespace rb
