// What a kill or a full disk does to saved state: every write the game reported done
// is there after a restart, and every car save loads (the old record or the new one,
// never a torn file).

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <random>
#include <string>

#include "support/files.h"
#include "support/process.h"

namespace rb {
namespace {

using test::ChildProcess;
using test::RunToEnd;
using test::TempFolder;

std::vector<std::string> Game(const TempFolder& dir) {
    return {RB_GAME_BINARY, "--headless", "--quiet", "--data-dir", dir.path().string()};
}

int AskInt(const TempFolder& dir, const std::string& command, std::string& raw) {
    RunToEnd(Game(dir), command + "\n", raw);
    return raw.empty() || raw.rfind("error", 0) == 0 ? -1 : std::stoi(raw);
}

TEST(DurabilityTest, KillsAtRandomMomentsLoseNothingReportedDone) {
    TempFolder dir;
    std::mt19937 rng(20261222);  // fixed: the same kill points on every run
    int acknowledged = -1;       // the last value whose writes the game confirmed
    int next = 0;
    // Counted for the summary line: kills, writes the game confirmed, reads after a
    // restart, and confirmed writes missing (or saves that would not load) after one.
    int kills = 0, confirmed = 0, readBack = 0, lost = 0, torn = 0, midBatch = 0;
    for (int round = 0; round < 8; ++round) {
        ChildProcess game(Game(dir));
        // Send far more than we wait for, so the kill lands in the middle of writes.
        const int batch = 60;
        for (int i = 0; i < batch; ++i) {
            const std::string v = std::to_string(next + i);
            game.Send("setpref int Coin " + v);
            game.Send("car save Jeep_01 " + v);
            game.Send("pref int Coin");
        }
        const int waitFor = std::uniform_int_distribution<int>(1, batch / 2)(rng);
        std::string line;
        for (int i = 0; i < waitFor; ++i) {
            ASSERT_TRUE(game.ReadLine(line)) << "round " << round;
            ASSERT_EQ(line, std::to_string(next + i));
            acknowledged = next + i;
            confirmed += 2;  // the coins and the car's save before them
        }
        game.Kill(SIGKILL);
        game.Wait();
        ++kills;
        next += batch;

        std::string raw;
        const int coins = AskInt(dir, "pref int Coin", raw);
        EXPECT_GE(coins, acknowledged) << "round " << round;
        EXPECT_LT(coins, next);
        const int wheel = AskInt(dir, "car load Jeep_01", raw);
        EXPECT_GE(wheel, acknowledged) << "round " << round << ": " << raw;
        EXPECT_LT(wheel, next);
        readBack += 2;
        lost += (coins < acknowledged) + (wheel >= 0 && wheel < acknowledged);
        torn += wheel < 0;
        midBatch += coins < next - 1;  // the kill came before the last write of the batch
    }
    std::cout << "kill test: " << kills << " kills, " << confirmed
              << " writes confirmed (coins and car saves), " << readBack
              << " values read back after restarts, " << lost << " lost, " << torn
              << " saves that would not load; " << midBatch << " kills landed mid-batch\n";
    RecordProperty("kills", kills);
    RecordProperty("writes_confirmed", confirmed);
    RecordProperty("lost", lost);
    RecordProperty("torn", torn);
}

TEST(DurabilityTest, FullDiskFailsTheSaveLoudlyAndKeepsThePreviousOne) {
    TempFolder dir;
    std::string out;
    ASSERT_EQ(RunToEnd(Game(dir), "car save Jeep_01 7\n", out), 0) << out;
    // A file-size limit of 512 bytes stands in for a full disk; SIGXFSZ is ignored so
    // the write fails with an error instead of killing the game.
    const std::string shell = "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"";
    std::vector<std::string> argv = {"/bin/sh", "-c", shell};
    for (const std::string& a : Game(dir)) argv.push_back(a);
    EXPECT_EQ(RunToEnd(argv, "car save Jeep_01 8\nlog\n", out), 2);
    EXPECT_NE(out.find("error: car save: the save failed"), std::string::npos) << out;
    EXPECT_NE(out.find("[error]"), std::string::npos) << out;
    std::string raw;
    EXPECT_EQ(AskInt(dir, "car load Jeep_01", raw), 7) << raw;
}

}  // namespace
}  // namespace rb
