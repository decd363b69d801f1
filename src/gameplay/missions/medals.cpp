#include "gameplay/missions/medals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "platform/store/prefs.h"

namespace rb {

namespace {
std::map<std::pair<int, int>, std::vector<MedalTimes>> g_tables;

std::pair<int, int> TableKey(RunKind kind, int env) {
    return {static_cast<int>(kind), env};
}

int Ms(float seconds) {
    return static_cast<int>(std::lround(seconds * 1000.0f));
}
}  // namespace

// Fitted to the starter jeep driven on a good line through every course of the four
// environments: a standing start, its speed on the legs, and time lost per degree the
// way turns at the gates. Gold asks for that drive with a few percent in hand (a
// clean line reaches it on about four courses in five), silver and bronze for a
// steadier one.
MedalTimes MedalTimesForCourse(float metres, float turnDegrees) {
    metres = std::max(metres, 0.0f);
    turnDegrees = std::max(turnDegrees, 0.0f);
    const float gold = 5.4f + metres / 32.5f + turnDegrees / 50.0f;
    return {Ms(gold), Ms(gold * 1.25f), Ms(gold * 1.6f)};
}

Medal MedalFor(const MedalTimes& t, int timeMs) {
    if (timeMs <= 0) return Medal::None;
    if (timeMs <= t.goldMs) return Medal::Gold;
    if (timeMs <= t.silverMs) return Medal::Silver;
    if (timeMs <= t.bronzeMs) return Medal::Bronze;
    return Medal::None;
}

const char* MedalName(Medal medal) {
    switch (medal) {
        case Medal::Gold:
            return "GOLD";
        case Medal::Silver:
            return "SILVER";
        case Medal::Bronze:
            return "BRONZE";
        case Medal::None:
            break;
    }
    return "";
}

std::string MedalTargetsText(const MedalTimes& t) {
    return "GOLD " + FormatRunTime(t.goldMs) + "  SILVER " + FormatRunTime(t.silverMs) +
           "  BRONZE " + FormatRunTime(t.bronzeMs);
}

void MedalTable::Set(RunKind kind, int env, std::vector<MedalTimes> levels) {
    g_tables[TableKey(kind, env)] = std::move(levels);
}

const MedalTimes* MedalTable::For(RunKind kind, int env, int level) {
    const auto it = g_tables.find(TableKey(kind, env));
    if (it == g_tables.end() || level < 0 || static_cast<std::size_t>(level) >= it->second.size())
        return nullptr;
    return &it->second[static_cast<std::size_t>(level)];
}

void MedalTable::Clear() {
    g_tables.clear();
}

std::string MedalKey(RunKind kind, int env, int level) {
    return std::string(kind == RunKind::Checkpoint ? "MedalCp" : "MedalTime") +
           std::to_string(env) + "_" + std::to_string(level + 1);
}

Medal HeldMedal(RunKind kind, int env, int level) {
    const int v = Prefs::GetInt(MedalKey(kind, env, level));
    return v >= 1 && v <= 3 ? static_cast<Medal>(v) : Medal::None;
}

Medal AwardMedal(RunKind kind, int env, int level, Medal medal) {
    const Medal held = HeldMedal(kind, env, level);
    if (static_cast<int>(medal) <= static_cast<int>(held)) return held;
    Prefs::SetInt(MedalKey(kind, env, level), static_cast<int>(medal));
    return medal;
}

MedalCounts CountMedals(int env, int levels) {
    MedalCounts c;
    for (RunKind kind : {RunKind::Checkpoint, RunKind::TimeTrial})
        for (int level = 0; level < levels; ++level) switch (HeldMedal(kind, env, level)) {
                case Medal::Gold:
                    ++c.gold;
                    break;
                case Medal::Silver:
                    ++c.silver;
                    break;
                case Medal::Bronze:
                    ++c.bronze;
                    break;
                case Medal::None:
                    break;
            }
    return c;
}

}  // namespace rb
