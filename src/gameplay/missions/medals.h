#pragma once
// Medals of the checkpoint runs and time trials: bronze, silver and gold target times
// per level, set by the content from each course's length, and the best medal each
// level has earned, kept in the settings store under keys of its own so the
// environment choice can count them without building a course. Medals pay nothing.

#include <vector>

#include "gameplay/missions/personal_best.h"

namespace rb {

enum class Medal { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

// Finish at or under a time to earn its medal (milliseconds).
struct MedalTimes {
    int goldMs = 0;
    int silverMs = 0;
    int bronzeMs = 0;
};

// The targets of a course of `metres` from its start through every gate, whose way
// turns `turnDegrees` in all from leg to leg: gold asks for a clean, flat-out run of
// the starter jeep, bronze for a steady drive.
MedalTimes MedalTimesForCourse(float metres, float turnDegrees);
Medal MedalFor(const MedalTimes& times, int timeMs);
// "GOLD", "SILVER", "BRONZE" or "" for none.
const char* MedalName(Medal medal);
// "GOLD 0:21.50  SILVER 0:27.00  BRONZE 0:35.10"
std::string MedalTargetsText(const MedalTimes& times);

// The targets of every level of a kind and environment, as the content laid them out.
class MedalTable {
  public:
    static void Set(RunKind kind, int env, std::vector<MedalTimes> levels);
    // Null when the content set none for that level.
    static const MedalTimes* For(RunKind kind, int env, int level);
    static void Clear();
};

// "MedalCp0_1": the best medal earned on a level, 0 to 3.
std::string MedalKey(RunKind kind, int env, int level);
Medal HeldMedal(RunKind kind, int env, int level);
// Keeps `medal` when it is better than the one held; the medal held after.
Medal AwardMedal(RunKind kind, int env, int level, Medal medal);

struct MedalCounts {
    int gold = 0;
    int silver = 0;
    int bronze = 0;
};
// The medals held in an environment over both kinds and `levels` levels of each.
MedalCounts CountMedals(int env, int levels);

}  // namespace rb
