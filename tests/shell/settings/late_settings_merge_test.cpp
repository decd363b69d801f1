// Progress made while the settings file was locked since start-up, joined with what
// the file kept once it is read.

#include "shell/settings/late_settings_merge.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace rb {
namespace {

TEST(LateSettingsMerge, CoinsAddUpProgressStaysAndBestTimesKeepTheFaster) {
    struct Case {
        const char* key;
        int stored, base, ours;
        std::optional<int> want;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    const Case cases[] = {
        {"Coin", 5000, 0, 300, 5300},      // earned 300 on a balance not yet read
        {"Coin", 5000, 1000, 400, 4400},   // spent 600 of what the run held
        {"Coin", 100, 1000, 0, 0},         // never below nothing
        {"Coin", kMax - 5, 0, 100, kMax},  // never past what a balance holds
        {"CpForrest", 4, 0, 1, 4},         // a level reached stays reached
        {"TimeSnow", 1, 0, 3, 3},
        {"StuntJeep", 6, 0, 1, 6},
        {"CarBought_Scout", 1, 0, 0, 1},  // a car owned stays owned
        {"CarBought_Ranger", 0, 0, 1, 1},
        {"MedalCp0_1", 3, 0, 1, 3},              // the better medal
        {"BestCp0_1", 61000, -1, 58000, 58000},  // the faster time
        {"BestTime2_3", 40000, -1, 45000, 40000},
        {"BestCp1_1", -1, -1, 52000, 52000},  // no stored time yet
        {"BestCp1_2", 52000, -1, -1, 52000},
        {"QualityIndex", 2, 0, 1, std::nullopt},  // a choice made this run stands
        {"CoinX", 10, 0, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " stored " + std::to_string(c.stored) + " ours " +
                     std::to_string(c.ours));
        EXPECT_EQ(MergeLateSetting(c.key, c.stored, c.base, c.ours), c.want);
    }
}

}  // namespace
}  // namespace rb
