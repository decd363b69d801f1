// Another program holding the settings file's lock, and folders where the file can
// only be read: no write is lost, the game is not held up, and stored values are read
// rather than replaced by zeros.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/store/settings_store.h"
#include "store_test_support.h"

namespace rb {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class StoreLock : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::ClearCaptured();
        auto store = SettingsStore::Open(File());
        store->SetInt("Coin", 500);
        store->SetString("CarBought_Trekker", "kept");
    }
    fs::path File() const { return folder_.Path() / "settings.db"; }
    std::vector<std::string> Stored(const std::string& key) const {
        return test::QueryFile(File(), "SELECT value FROM settings WHERE key = '" + key + "'");
    }
    // Polls as the game's frames do until done() or five seconds have gone by.
    template <typename Done>
    bool PollUntil(SettingsStore& store, Done done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            store.Poll();
            std::this_thread::sleep_for(10ms);
        }
        store.Poll();
        return done();
    }
    static int Lines(const std::vector<LogLine>& lines, LogLevel level, std::string_view text) {
        int n = 0;
        for (const LogLine& l : lines)
            n += l.level == level && l.text.find(text) != std::string::npos;
        return n;
    }

    test::TempFolder folder_;
};

// Another copy of the game in the middle of its own write: our writes wait in memory,
// are said to wait once, and reach the file once the lock goes.
TEST_F(StoreLock, WritesWhileAnotherProgramWritesWaitAndAreSavedWhenItStops) {
    auto store = SettingsStore::Open(File());
    Log::ClearCaptured();
    test::HeldLock other(File(), {"BEGIN IMMEDIATE", "INSERT INTO settings VALUES ('Other', 1)"});
    ASSERT_TRUE(other.held());

    store->SetInt("Coin", 300);
    store->SetInts({{"Coin", 100}, {"CarBought_Jeep", 1}});
    for (int i = 0; i < 20; ++i) store->SetInt("CpSnow", i);
    EXPECT_EQ(store->GetInt("Coin"), 100);
    EXPECT_EQ(store->PendingWrites(), 3u);
    std::vector<std::string> errors = test::TakeErrorLines();
    ASSERT_EQ(errors.size(), 1u) << "said once, not per write: "
                                 << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("\"Coin\""), std::string::npos) << errors[0];
    EXPECT_EQ(Stored("Coin"), std::vector<std::string>{"500"});

    other.Release();
    ASSERT_TRUE(PollUntil(*store, [&] { return store->PendingWrites() == 0; }))
        << "the retry saves them without another write";
    EXPECT_EQ(Stored("Coin"), std::vector<std::string>{"100"});
    EXPECT_EQ(Stored("CarBought_Jeep"), std::vector<std::string>{"1"});
    EXPECT_EQ(Stored("CpSnow"), std::vector<std::string>{"19"});
    const std::vector<LogLine> lines = Log::TakeCaptured();
    EXPECT_EQ(Lines(lines, LogLevel::Info, "waited are saved"), 1);
    EXPECT_EQ(Lines(lines, LogLevel::Error, ""), 0);
}

// The game closing while the lock is still held gets one more, longer chance.
TEST_F(StoreLock, WritesStillWaitingAtExitAreSavedWhenTheLockGoesMeanwhile) {
    auto store = SettingsStore::Open(File());
    auto other = std::make_unique<test::HeldLock>(
        File(), std::vector<std::string>{"BEGIN IMMEDIATE", "DELETE FROM settings WHERE 0"});
    store->SetInt("Coin", 42);
    ASSERT_EQ(store->PendingWrites(), 1u);
    std::thread release([&] {
        std::this_thread::sleep_for(300ms);
        other->Release();
    });
    store->Close();
    release.join();
    EXPECT_EQ(Stored("Coin"), std::vector<std::string>{"42"});
}

TEST_F(StoreLock, WritesThatCannotBeSavedByExitAreNamedInTheLog) {
    auto store = SettingsStore::Open(File());
    test::HeldLock other(File(), {"BEGIN IMMEDIATE", "DELETE FROM settings WHERE 0"});
    store->SetInt("Coin", 42);
    test::TakeErrorLines();
    store->Close();
    const std::vector<std::string> errors = test::TakeErrorLines();
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("\"Coin\""), std::string::npos) << errors[0];
    other.Release();
    EXPECT_EQ(Stored("Coin"), std::vector<std::string>{"500"});
}

// Locked exclusively (not even readable) when the game starts: it starts on what it
// has, and reads the file as soon as the lock goes; what the run wrote meanwhile
// stays and is saved.
TEST_F(StoreLock, AFileLockedAtStartIsReadOnceTheLockGoes) {
    test::HeldLock other(File(), {"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE",
                                  "INSERT INTO settings VALUES ('Other', 1)", "COMMIT"});
    ASSERT_TRUE(other.held());
    Log::ClearCaptured();
    auto store = SettingsStore::Open(File());
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("Coin"), 0) << "not readable yet";
    EXPECT_TRUE(Log::Contains("locked"));
    store->SetInt("QualityIndex", 2);
    store->Poll();
    EXPECT_EQ(store->GetInt("Coin"), 0);

    other.Release();
    ASSERT_TRUE(PollUntil(*store, [&] { return store->GetInt("Coin") == 500; }))
        << "the stored coins arrive";
    EXPECT_EQ(store->GetString("CarBought_Trekker"), "kept");
    EXPECT_EQ(store->GetInt("Other"), 1);
    EXPECT_EQ(store->GetInt("QualityIndex"), 2);
    ASSERT_TRUE(PollUntil(*store, [&] { return store->PendingWrites() == 0; }));
    EXPECT_EQ(Stored("QualityIndex"), std::vector<std::string>{"2"});
    EXPECT_EQ(Stored("Coin"), std::vector<std::string>{"500"}) << "the file was not replaced";
    store->SetInt("Coin", 600);
    EXPECT_EQ(Stored("Coin"), std::vector<std::string>{"600"}) << "later writes go straight in";
}

// Coins earned and spent while the file could not be read join the stored balance
// when it arrives, during the run or at the last chance at exit; keys without a rule
// keep the run's value.
TEST_F(StoreLock, WritesMadeBeforeALockedFileIsReadJoinItsValues) {
    for (const bool atExit : {false, true}) {
        SCOPED_TRACE(atExit ? "read at exit" : "read during the run");
        auto other = std::make_unique<test::HeldLock>(
            File(), std::vector<std::string>{"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE",
                                             "UPDATE settings SET value = 500 WHERE key = 'Coin'",
                                             "COMMIT"});
        ASSERT_TRUE(other->held());
        auto store = SettingsStore::Open(File());
        store->SetLateMerge(
            [](std::string_view key, int stored, int base, int ours) -> std::optional<int> {
                if (key == "Coin") return stored + ours - base;
                return std::nullopt;
            });
        store->SetInt("Coin", store->GetInt("Coin") + 300);  // a pickup: 0 + 300
        store->SetInt("Coin", store->GetInt("Coin") - 100);  // a purchase
        store->SetString("CarBought_Trekker", "ours");
        if (atExit) {
            std::thread release([&] {
                std::this_thread::sleep_for(300ms);
                other->Release();
            });
            store->Close();
            release.join();
        } else {
            other->Release();
            ASSERT_TRUE(PollUntil(*store, [&] { return store->GetInt("Coin") == 700; }))
                << "coins now " << store->GetInt("Coin");
            EXPECT_EQ(store->GetString("CarBought_Trekker"), "ours");
            ASSERT_TRUE(PollUntil(*store, [&] { return store->PendingWrites() == 0; }));
            store->Close();
        }
        EXPECT_EQ(Stored("Coin"), std::vector<std::string>{"700"});
        EXPECT_EQ(Stored("CarBought_Trekker"), std::vector<std::string>{"ours"});
    }
}

// What shows a stored value (the coin label) hears when the file's values arrive.
TEST_F(StoreLock, WatchersHearWhenALockedFileIsRead) {
    test::HeldLock other(File(), {"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE",
                                  "INSERT INTO settings VALUES ('Other', 1)", "COMMIT"});
    auto store = SettingsStore::Open(File());
    Prefs::Use(store.get());
    int shown = Prefs::GetInt("Coin");
    PrefsWatch watch = Prefs::Watch("Coin", [&] { shown = Prefs::GetInt("Coin"); });
    Prefs::Poll();
    EXPECT_EQ(shown, 0);
    other.Release();
    for (int i = 0; i < 500 && shown != 500; ++i) {
        Prefs::Poll();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(shown, 500) << "the label still shows the coins of before the read";
    watch = PrefsWatch();
    Prefs::Use(nullptr);
}

// A data folder the game may not write to (a backup restored read-only, a full
// card mounted read-only): the write-ahead log cannot be made there, so the file
// is read without it. Root writes anywhere, so the store runs as nobody in a child.
TEST_F(StoreLock, AReadOnlyFolderIsReadWithoutItsLog) {
    const fs::path folder = folder_.Path() / "ro";
    fs::create_directory(folder);
    fs::copy_file(File(), folder / "settings.db");
    for (const char* suffix : {"-wal", "-shm"})
        ASSERT_FALSE(fs::exists(folder / (std::string("settings.db") + suffix)));
    ::chmod(folder_.Path().c_str(), 0755);
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown((folder / "settings.db").c_str(), 65534, 65534), 0);
    ::chmod(folder.c_str(), 0555);
    enum { kOk, kNotRead, kPersistent, kLogged, kNoNobody = 21, kSamePowers = 22 };
    const int status = test::RunInChild([&]() -> int {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return kNoNobody;
        if (::access(folder.c_str(), W_OK) == 0) return kSamePowers;
        if (::access(folder.c_str(), X_OK) != 0) return kNoNobody;
        Log::ClearCaptured();
        auto store = SettingsStore::Open(folder / "settings.db");
        if (store->GetInt("Coin") != 500 || store->GetString("CarBought_Trekker") != "kept")
            return kNotRead;
        if (store->IsPersistent()) return kPersistent;
        if (test::TakeErrorLines().size() != 1) return kLogged;
        return kOk;
    });
    ::chmod(folder.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoNobody)
        GTEST_SKIP() << "the test folder is not reachable as nobody";
    if (WEXITSTATUS(status) == kSamePowers) GTEST_SKIP() << "nobody may write the folder here";
    EXPECT_EQ(WEXITSTATUS(status), kOk);
    EXPECT_EQ(test::ListFolder(folder), std::vector<std::string>{"settings.db"});
}

}  // namespace
}  // namespace rb
