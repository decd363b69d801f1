// The same script and seed give the same run bit for bit: the jeep's pose, coins and
// counters after a minute of driving. A different seed gives a different run.

#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/process.h"

namespace rb {
namespace {

std::string Drive(const std::string& seed) {
    test::TempFolder dir;
    const std::string script =
        "setpref int MODE 0\n"
        "advance 2.8\nclick StartBtn\nclick ModeSelection/Forest\nadvance 2\n"
        "jeep\n"
        "drive 1 0.3\nadvance 20\ndrive 1 -0.5\nadvance 20\ndrive 0.6 0.1 0.2\nadvance 20\n"
        "jeep\npref int Coin\npref int CpForrest\n";
    std::string out;
    test::RunToEnd({RB_GAME_BINARY, "--headless", "--quiet", "--seed", seed, "--data-dir",
                    dir.path().string()},
                   script, out);
    return out;
}

TEST(DeterminismTest, SameSeedSameRunBitForBit) {
    const std::string first = Drive("7");
    ASSERT_NE(first.find('\n'), std::string::npos);
    EXPECT_EQ(first.find("error"), std::string::npos) << first;
    EXPECT_EQ(Drive("7"), first);
    // The seed reaches the run: the spawn point is drawn from it.
    std::string other;
    for (const char* seed : {"8", "9", "10", "11"}) {
        other = Drive(seed);
        if (other != first) break;
    }
    EXPECT_NE(other, first) << "four other seeds all gave the same run";
}

}  // namespace
}  // namespace rb
