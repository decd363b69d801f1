#include "shell/settings/late_settings_merge.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace rb {

namespace {

bool StartsWith(std::string_view key, std::string_view prefix) {
    return key.substr(0, prefix.size()) == prefix;
}

// Counters that only move forward: levels reached, cars owned, medals held.
bool IsHighWater(std::string_view key) {
    static constexpr std::array<std::string_view, 8> kCounters = {
        "CpForrest",   "CpSand",   "CpSnow",   "CpStunt",
        "TimeForrest", "TimeSand", "TimeSnow", "StuntJeep"};
    static constexpr std::array<std::string_view, 3> kPrefixes = {"CarBought_", "MedalCp",
                                                                  "MedalTime"};
    return std::find(kCounters.begin(), kCounters.end(), key) != kCounters.end() ||
           std::any_of(kPrefixes.begin(), kPrefixes.end(),
                       [&](std::string_view prefix) { return StartsWith(key, prefix); });
}

}  // namespace

std::optional<int> MergeLateSetting(std::string_view key, int stored, int base, int ours) {
    if (key == "Coin") {
        // What the run earned or spent since its first coin write, on top of the balance
        // the file kept; kept within what a balance can be.
        const std::int64_t balance = static_cast<std::int64_t>(stored) + ours - base;
        return static_cast<int>(
            std::clamp<std::int64_t>(balance, 0, std::numeric_limits<int>::max()));
    }
    if (IsHighWater(key)) return std::max(stored, ours);
    if (StartsWith(key, "BestCp") || StartsWith(key, "BestTime")) {
        // The faster of two real times; a negative one means no time yet.
        if (stored < 0) return ours;
        if (ours < 0) return stored;
        return std::min(stored, ours);
    }
    return std::nullopt;
}

}  // namespace rb
