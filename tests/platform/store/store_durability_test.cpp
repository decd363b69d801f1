// Writes that must survive: a process killed right after a write, a disk that refuses
// a write mid-run, and folders where no file can be kept at all.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/settings_store.h"
#include "store_test_support.h"

namespace rb {
namespace {

namespace fs = std::filesystem;

// Each case gets its own folder. The child process and the test both take the path from File(), so
// the test can reopen exactly what the child left behind.
class StoreDurability : public ::testing::Test {
  protected:
    void SetUp() override { Log::ClearCaptured(); }
    fs::path File() const { return folder_.Path() / "settings.db"; }

    test::TempFolder folder_;
};

TEST_F(StoreDurability, WritesSurviveAKillRightAfterTheCall) {
    // The writes run in a child process because the kill has to end the writer without ending the
    // test. The result is a wait status, read with the W macros below.
    const int status = test::RunInChild([&] {
        auto store = SettingsStore::Open(File());
        if (!store->IsPersistent()) return 2;
        store->SetInt("Coin", 3500);
        store->SetString("Marker", "Add");
        store->SetString("Marker", "Null");
        // 300 quick writes to one key: after the kill the last value must be there, so anything
        // below 300 means that a finished write was lost.
        for (int i = 1; i <= 300; ++i) store->SetInt("CpSnow", i);
        store->SetString("Swapped", "text");
        store->SetInt("Swapped", 17);
        // No close, no destructor, no flush: the last call returned, that is all.
        ::raise(SIGKILL);
        // Reached only if the signal did not end the process. The assertion below then prints 3,
        // while 2 means that the store never opened its file.
        return 3;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    // No store closed this file, so Open has to recover the values from whatever the killed
    // process left on disk.
    auto store = SettingsStore::Open(File());
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("Coin"), 3500);
    EXPECT_EQ(store->GetString("Marker"), "Null");
    EXPECT_EQ(store->GetInt("CpSnow"), 300);
    EXPECT_EQ(store->GetInt("Swapped"), 17);
    EXPECT_EQ(store->GetString("Swapped", "d"), "d");
    EXPECT_EQ(test::TakeErrorLines(), std::vector<std::string>{});
}

// The file-size limit makes the kernel refuse writes the way a full disk does, but
// only in the child that sets it.
TEST_F(StoreDurability, AFailedWriteIsLoggedKeptInMemoryAndTheStoreCarriesOn) {
    // The child reports through its exit code, since a failed GoogleTest check there would not
    // reach the parent process. Each value names the step that went wrong.
    enum Result {
        kOk,
        kNotPersistent,
        kNoLimit,
        kNoError,
        kErrorWithoutKey,
        kLostValue,
        kErrorAfterRecovery
    };
    const int status = test::RunInChild([&]() -> int {
        ::signal(SIGXFSZ, SIG_IGN);  // a refused write must be an error, not a kill
        auto store = SettingsStore::Open(File());
        if (!store->IsPersistent()) return kNotPersistent;
        // This write is expected to leave a log file on disk; its size is read next and becomes
        // the limit.
        store->SetInt("Coin", 100);

        struct stat walStat {};
        fs::path wal = File();
        wal += "-wal";
        if (::stat(wal.c_str(), &walStat) != 0) return kNoLimit;
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        rlimit tight = limit;
        // With the limit at the log's present size, any write past its end is refused. Only the
        // soft limit changes, so an ordinary process may raise it again afterwards.
        tight.rlim_cur = static_cast<rlim_t>(walStat.st_size);
        if (::setrlimit(RLIMIT_FSIZE, &tight) != 0) return kNoLimit;

        Log::ClearCaptured();
        // 20000 bytes span several pages, so the write cannot fit without growing the log.
        store->SetString("Big", std::string(20000, 'b'));
        const std::vector<std::string> errors = test::TakeErrorLines();
        // Also returned when there is more than one line: the failed write must be logged exactly
        // once.
        if (errors.size() != 1) return kNoError;
        if (errors[0].find("\"Big\"") == std::string::npos) return kErrorWithoutKey;
        if (store->GetString("Big") != std::string(20000, 'b')) return kLostValue;

        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The same store is used without reopening, so one refused write must not stop later ones
        // from reaching the file.
        store->SetInt("After", 2);
        if (!test::TakeErrorLines().empty()) return kErrorAfterRecovery;
        return kOk;
    });
    // WEXITSTATUS has a meaning only for a process that exited by itself, so this is checked
    // first.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), kOk);

    // The refused write did not damage the file; the writes around it are kept.
    auto store = SettingsStore::Open(File());
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("Coin"), 100);
    EXPECT_EQ(store->GetInt("After"), 2);
    EXPECT_EQ(test::TakeErrorLines(), std::vector<std::string>{});
}

// One kind of place where no settings file can be kept. make is a plain function pointer, so its
// lambdas cannot capture and get the folder as an argument.
struct Unusable {
    const char* name;
    // Returns the settings path to open.
    fs::path (*make)(const fs::path& folder);
    bool needsNonRoot = false;
};

void PrintTo(const Unusable& unusable, std::ostream* out) {
    *out << unusable.name;
}

class UnusableFolder : public ::testing::TestWithParam<Unusable> {
  protected:
    void SetUp() override { Log::ClearCaptured(); }
    test::TempFolder folder_;
};

TEST_P(UnusableFolder, FallsBackToMemoryAndSaysSoOnce) {
    if (GetParam().needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    const fs::path file = GetParam().make(folder_.Path());
    // Listed after make() has set the scene, so the comparison at the end shows only what the
    // store itself changed.
    const std::vector<std::string> before = test::ListFolder(folder_.Path());

    auto store = SettingsStore::Open(file);
    // Open hands back a usable store even when it fails, so callers need no null check to carry
    // on.
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->IsPersistent());
    std::vector<std::string> errors = test::TakeErrorLines();
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];

    // The run goes on with working settings.
    store->SetInt("Coin", 3500);
    store->SetString("Marker", "Add");
    // Reads back its own earlier write: 3500 + 10 gives the 3510 expected below only if the value
    // was kept in memory.
    store->SetInt("Coin", store->GetInt("Coin") + 10);
    EXPECT_EQ(store->GetInt("Coin"), 3510);
    EXPECT_EQ(store->GetString("Marker"), "Add");
    errors = test::TakeErrorLines();
    // The error from Open was already taken, so this one line covers all three writes above.
    EXPECT_EQ(errors.size(), 1u) << "unsaved writes are reported once, not on every write: "
                                 << ::testing::PrintToString(errors);
    EXPECT_EQ(test::ListFolder(folder_.Path()), before) << "nothing is created or moved";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnusableFolder,
    ::testing::Values(Unusable{"ParentIsAFile",
                               [](const fs::path& folder) {
                                   // A regular file stands where the folder should be. No
                                   // permission can get past that, so this kind also runs as root.
                                   test::WriteBytes(folder / "blocker", "not a folder");
                                   return folder / "blocker" / "settings.db";
                               }},
                      Unusable{"ParentMissing",
                               [](const fs::path& folder) {
                                   // Opening does not create missing parents, and the folder
                                   // listing at the end of the test confirms it.
                                   return folder / "missing" / "settings.db";
                               }},
                      Unusable{"EmptyPath", [](const fs::path&) { return fs::path(); }},
                      Unusable{"ReadOnlyFolder",
                               [](const fs::path& folder) {
                                   fs::create_directory(folder / "locked");
                                   // Read and execute allow listing and entering the folder, but
                                   // without write no file can be created in it.
                                   fs::permissions(folder / "locked",
                                                   fs::perms::owner_read | fs::perms::owner_exec);
                                   return folder / "locked" / "settings.db";
                               },
                               true}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rb
