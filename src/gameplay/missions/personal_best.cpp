/*
 * Keeps the fastest time of each level in Prefs and formats times for display. Booking reads the
 * stored best before it writes, so the result carries the best from both before and after the run.
 */
#include "gameplay/missions/personal_best.h"

#include <cstdio>

#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace rb {

std::string BestTimeKey(RunKind kind, int env, int level) {
    return std::string(kind == RunKind::Checkpoint ? "BestCp" : "BestTime") + std::to_string(env) +
           "_" + std::to_string(level + 1);
}

int BestTimeMs(RunKind kind, int env, int level) {
    const int ms = Prefs::GetInt(BestTimeKey(kind, env, level), kNoBest);
    // A stored 0 or negative value counts as no best, since no accepted time could beat it.
    return ms > 0 ? ms : kNoBest;
}

RunResult BookRunTime(RunKind kind, int env, int level, int timeMs) {
    RunResult r;
    r.kind = kind;
    r.env = env;
    r.level = level;
    r.timeMs = timeMs;
    r.previousBestMs = BestTimeMs(kind, env, level);
    r.bestMs = r.previousBestMs;
    if (timeMs <= 0) {
        Log::Error(Cat("personal best: refused a run time of ", timeMs, " ms for ",
                       BestTimeKey(kind, env, level)));
        return r;
    }
    // Equalling the best is not a new best.
    if (r.previousBestMs == kNoBest || timeMs < r.previousBestMs) {
        Prefs::SetInt(BestTimeKey(kind, env, level), timeMs);
        r.bestMs = timeMs;
        r.newBest = true;
    }
    return r;
}

std::string FormatRunTime(int ms) {
    if (ms < 0) ms = 0;
    // Rounded before it is split, so that a carry reaches the minutes: 59,996 ms gives 6000
    // hundredths and "1:00.00".
    const int hundredths = (ms + 5) / 10;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d.%02d", hundredths / 6000, hundredths / 100 % 60,
                  hundredths % 100);
    return buf;
}

}  // namespace rb
