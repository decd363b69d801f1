// What a kill or a full disk does to saved state: every write the game reported done
// is there after a restart, every car save loads (the old record or the new one,
// never a torn file), and a purchase killed at any of its writes leaves nothing
// changed or the item owned, never coins paid for an item that is not there.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "garage/save/car_pref_data.h"
#include "garage/save/save_file.h"
#include "support/files.h"
#include "support/process.h"

namespace rb {
namespace {

namespace fs = std::filesystem;
using test::ChildProcess;
using test::ListFolder;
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
        for (const std::string& name : ListFolder(dir.path()))
            EXPECT_EQ(name.find(".tmp-"), std::string::npos)
                << name << ": a killed save's temporary outlived the restart";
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

// --- purchases killed at every write ---------------------------------------------

// An int in the settings file as the next launch reads it; -1 when absent.
int StoredInt(const fs::path& data, const std::string& key) {
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2((data / "settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        const std::string sql = "SELECT value FROM settings WHERE key = '" + key + "'";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            value = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

// Car 0's record as the next launch loads it, or nothing.
std::optional<CarPrefData> Scout(const fs::path& data) {
    nlohmann::ordered_json json;
    std::string why;
    if (ReadSaveFile(data / "Scout.save", json, why) != SaveFileRead::Loaded) return std::nullopt;
    CarPrefData record;
    if (!FromJson(json, record, why)) return std::nullopt;
    return record;
}

constexpr int kStartCoins = 100000;

// A purchase as the player's taps make it. The line printing the balance right before
// the buy and the one right after it mark where the purchase's writes are.
struct PurchasePath {
    const char* what;
    const char* prepare;  // after the garage is up and the coins are set
    const char* buy;
    bool (*owned)(const fs::path& data);
};

const PurchasePath kPurchasePaths[] = {
    {"car", "click R_Car\nclick R_Car\n", "click PurchaseBtn\n",
     [](const fs::path& d) { return StoredInt(d, "CarBought_Trekker") > 0; }},
    {"shop item", "click OpenHood\nclick R_HD\n", "click HoodBuyBtn\n",
     [](const fs::path& d) {
         const std::optional<CarPrefData> r = Scout(d);
         return r && std::find(r->unlockedHoods.begin(), r->unlockedHoods.end(), 2) !=
                         r->unlockedHoods.end();
     }},
    {"paint", "click OpenPaint\nframes 2\n", "click PaintPanel/Buy_Btn\n",
     [](const fs::path& d) {
         const std::optional<CarPrefData> r = Scout(d);
         return r && r->isBodyColourBuy;
     }},
};

std::string PurchaseScript(const PurchasePath& p) {
    return std::string("advance 2.8\nframes 2\nsetpref int Coin ") + std::to_string(kStartCoins) +
           "\n" + p.prepare + "pref int Coin\n" + p.buy + "pref int Coin\nquit\n";
}

// The calls that put bytes on disk or make them last; a kill lands on entering one.
constexpr const char* kWriteCalls = "write,pwrite64,fsync,fdatasync,rename,ftruncate,unlink";

struct KillPoint {
    std::string call;
    int nth;  // which call of that name since the start (strace counts per name)
};

// The write calls of one traced run from the balance printed before the buy up to
// and including the balance printed after it.
std::vector<KillPoint> PurchaseWrites(const std::string& trace) {
    const std::string marker = "write(1, \"" + std::to_string(kStartCoins) + "\\n\"";
    std::map<std::string, int> seen;
    std::vector<KillPoint> points;
    bool inside = false;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t paren = line.find('(');
        if (paren == std::string::npos || line.rfind("---", 0) == 0 || line.rfind("+++", 0) == 0)
            continue;
        const std::string name = line.substr(0, paren);
        const int nth = ++seen[name];
        if (!inside) {
            inside = line.rfind(marker, 0) == 0;
            continue;
        }
        points.push_back({name, nth});
        if (line.rfind("write(1, ", 0) == 0) break;  // the balance after the buy
    }
    return points;
}

// strace from the PATH, or empty.
std::string Strace() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder) / "strace";
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

std::vector<std::string> Traced(std::vector<std::string> options, const TempFolder& dir) {
    // The leak checker cannot run in a traced process; everything else stays on.
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::vector<std::string> argv = {Strace(), "-E",
                                     std::string("ASAN_OPTIONS=") +
                                         (asan && *asan ? std::string(asan) + ":" : "") +
                                         "detect_leaks=0"};
    for (std::string& o : options) argv.push_back(std::move(o));
    argv.push_back("--");
    for (const std::string& a : Game(dir)) argv.push_back(a);
    return argv;
}

// Every write of every purchase path gets its own run, killed on entering that write;
// after each, the next launch's view of both stores must not show a charge without
// the item.
TEST(DurabilityTest, PurchasesKilledAtEachOfTheirWritesNeverChargeWithoutTheItem) {
    if (Strace().empty()) GTEST_SKIP() << "strace is not installed";
    int kills = 0, confirmed = 0, untouched = 0, paidNotOwned = 0, ownedUnpaid = 0;
    for (const PurchasePath& p : kPurchasePaths) {
        SCOPED_TRACE(p.what);
        const std::string script = PurchaseScript(p);
        std::vector<KillPoint> points;
        {
            TempFolder dir;
            const fs::path trace = dir.path() / "trace.txt";
            std::string out;
            ASSERT_EQ(RunToEnd(Traced({"-qq", "-o", trace.string(), "-e",
                                       std::string("trace=") + kWriteCalls},
                                      dir),
                               script, out),
                      0)
                << out;
            ASSERT_TRUE(p.owned(dir.path())) << "the purchase itself must work: " << out;
            ASSERT_LT(StoredInt(dir.path(), "Coin"), kStartCoins);
            points = PurchaseWrites(test::ReadBytes(trace));
        }
        ASSERT_GE(points.size(), 3u) << "no writes found between the markers";

        // Kill runs are independent: a few at a time, all started from this one thread.
        struct Outcome {
            int status;
            bool paid, owned;
        };
        std::vector<Outcome> outcomes(points.size());
        constexpr std::size_t kAtOnce = 6;
        for (std::size_t first = 0; first < points.size(); first += kAtOnce) {
            const std::size_t end = std::min(points.size(), first + kAtOnce);
            std::vector<std::unique_ptr<TempFolder>> dirs;
            std::vector<std::unique_ptr<ChildProcess>> runs;
            for (std::size_t i = first; i < end; ++i) {
                const KillPoint& k = points[i];
                const std::string inject =
                    "inject=" + k.call + ":signal=SIGKILL:when=" + std::to_string(k.nth);
                dirs.push_back(std::make_unique<TempFolder>());
                runs.push_back(std::make_unique<ChildProcess>(
                    Traced({"-qq", "-o", "/dev/null", "-e", "trace=" + k.call, "-e", inject},
                           *dirs.back())));
                runs.back()->Send(script.substr(0, script.size() - 1));
                runs.back()->CloseInput();
            }
            for (std::size_t i = first; i < end; ++i) {
                ChildProcess& run = *runs[i - first];
                for (std::string line; run.ReadLine(line, 60000);) {
                }
                const fs::path data = dirs[i - first]->path();
                outcomes[i] = {run.Wait(), StoredInt(data, "Coin") < kStartCoins, p.owned(data)};
            }
        }
        std::cout << p.what << ": " << points.size() << " kill points:";
        for (const KillPoint& k : points) std::cout << ' ' << k.call << '#' << k.nth;
        std::cout << '\n';
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Outcome& o = outcomes[i];
            const std::string at = points[i].call + " #" + std::to_string(points[i].nth);
            EXPECT_EQ(o.status, 128 + SIGKILL) << "the kill at " << at << " did not land";
            kills += o.status == 128 + SIGKILL;
            EXPECT_FALSE(o.paid && !o.owned) << "killed at " << at << ": paid, but no " << p.what;
            paidNotOwned += o.paid && !o.owned;
            confirmed += o.paid && o.owned;
            ownedUnpaid += !o.paid && o.owned;
            untouched += !o.paid && !o.owned;
        }
    }
    std::cout << "purchase kill test: " << kills
              << " kills at the writes of car, shop item and paint purchases; " << confirmed
              << " purchases confirmed after the restart, " << untouched << " untouched, "
              << ownedUnpaid << " owned before the charge; " << paidNotOwned
              << " paid but not owned\n";
    RecordProperty("purchase_kills", kills);
    RecordProperty("purchases_confirmed", confirmed);
    RecordProperty("paid_not_owned", paidNotOwned);
}

}  // namespace
}  // namespace rb
