// Files the store cannot use as they are: each is moved aside intact, one error names
// both paths, and a fresh store takes its place and keeps what is written to it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/settings_store.h"
#include "store_test_support.h"

namespace rb {
namespace {

namespace fs = std::filesystem;

// Sizes and offsets of the damage are counted in these pages; garbage from the third page on, for
// example, starts at byte 8192.
constexpr std::size_t kPageSize = 4096;  // SQLite's default

// The same seed gives the same bytes on every run, so a failure can be repeated. Different seeds
// let a test tell two damaged files apart.
std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// A real settings file spanning many pages, closed cleanly so it is all in one file.
std::string HealthyFileBytes(const fs::path& file) {
    {
        // The inner block closes the store before the bytes are read. 400 values of 100 characters
        // are 40000 bytes, already above the 8 * 4096 = 32768 checked below.
        auto store = SettingsStore::Open(file);
        for (int i = 0; i < 400; ++i)
            store->SetString("key" + std::to_string(i), std::string(100, 'v'));
        store->SetInt("Coin", 123);
    }
    std::string bytes = test::ReadBytes(file);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_GT(bytes.size(), 8 * kPageSize) << "the file should span many pages";
    return bytes;
}

// Builds a sound SQLite file whose table is not the store's own. The message in `why` stays empty
// when the statement succeeds.
void MakeSqliteFile(const fs::path& file, const std::string& schema) {
    std::string why;
    test::QueryFile(file, schema, &why);
    EXPECT_EQ(why, "");
}

// SQLite names these files by adding a suffix to the database's name, so a moved log also matches
// the aside prefix and has to be filtered out by its ending.
bool IsCompanion(const std::string& name) {
    return name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
}

// The moved-aside main files (their companions are moved along with them).
std::vector<std::string> AsideNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const std::string& name : test::ListFolder(folder))
        if (name.starts_with("settings.db.corrupt-") && !IsCompanion(name)) names.push_back(name);
    return names;
}

// One way to spoil the settings file. needsNonRoot marks damage made with permission bits, which
// root ignores.
struct Damage {
    const char* name;
    // Leaves the damaged file at the path.
    std::function<void(const fs::path& file)> make;
    bool needsNonRoot = false;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

std::vector<Damage> Damages() {
    return {
        {"RandomBytes",
         [](const fs::path& f) { test::WriteBytes(f, RandomBytes(3 * kPageSize, 1)); }},
        {"TextFile", [](const fs::path& f) { test::WriteBytes(f, "Coin=3500\nMODE=2\n"); }},
        {"ValidHeaderThenGarbage",
         [](const fs::path& f) {
             std::string bytes = HealthyFileBytes(f);
             // SQLite's file header is the first 100 bytes. They stay valid while the rest is
             // replaced at the same length, so a check of the header alone would accept this file.
             bytes.replace(100, bytes.size() - 100, RandomBytes(bytes.size() - 100, 2));
             test::WriteBytes(f, bytes);
         }},
        {"GarbageDataPages",
         [](const fs::path& f) {
             // Header and schema page intact: only reading every page finds this.
             std::string bytes = HealthyFileBytes(f);
             // Pages one and two are kept, and the garbage begins at byte 8192.
             const std::size_t from = 2 * kPageSize;
             bytes.replace(from, bytes.size() - from, RandomBytes(bytes.size() - from, 3));
             test::WriteBytes(f, bytes);
         }},
        {"Truncated",
         [](const fs::path& f) {
             std::string bytes = HealthyFileBytes(f);
             // The header still describes the full file, but half of the pages it counts on are
             // gone.
             bytes.resize(bytes.size() / 2);
             test::WriteBytes(f, bytes);
         }},
        {"ForeignSettingsTable",
         [](const fs::path& f) {
             // SQLite opens this without complaint; only the column names show that the table is
             // not one the store can use.
             MakeSqliteFile(f, "CREATE TABLE settings (name TEXT, data BLOB)");
         }},
        {"SettingsTableWithoutUniqueKey",
         [](const fs::path& f) { MakeSqliteFile(f, "CREATE TABLE settings (key TEXT, value)"); }},
        {"FolderInItsPlace", [](const fs::path& f) { fs::create_directory(f); }},
        {"Unreadable",
         [](const fs::path& f) {
             // Called for the file it leaves behind; the returned bytes are not needed.
             HealthyFileBytes(f);
             fs::permissions(f, fs::perms::none);
         },
         true},
    };
}

class DamagedFile : public ::testing::TestWithParam<Damage> {
  protected:
    void SetUp() override { Log::ClearCaptured(); }
    fs::path File() const { return folder_.Path() / "settings.db"; }

    test::TempFolder folder_;
};

TEST_P(DamagedFile, IsMovedAsideAndReplacedByAFreshStore) {
    // Skipped before make() runs, since with root the file would open normally and nothing would
    // be moved.
    if (GetParam().needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    GetParam().make(File());
    if (HasFatalFailure()) return;
    // Compared afterwards: the damaged file must be moved, not rewritten.
    const bool compareBytes = fs::is_regular_file(File()) && ::access(File().c_str(), R_OK) == 0;
    // A folder or an unreadable file has no bytes to compare, so those kinds skip the comparison
    // and are checked only by the move.
    const std::string damagedBytes = compareBytes ? test::ReadBytes(File()) : "";
    test::TakeErrorLines();

    auto store = SettingsStore::Open(File());
    ASSERT_TRUE(store->IsPersistent());
    const std::vector<std::string> aside = AsideNames(folder_.Path());
    // Companion files are left out of this list, so a log moved along with the main file does not
    // raise the count.
    ASSERT_EQ(aside.size(), 1u) << "folder: "
                                << ::testing::PrintToString(test::ListFolder(folder_.Path()));
    const fs::path asidePath = folder_.Path() / aside[0];

    const std::vector<std::string> errors = test::TakeErrorLines();
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(File().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(asidePath.string()), std::string::npos) << errors[0];
    if (compareBytes) {
        // Compared inside EXPECT_TRUE so that a failure does not print pages of binary data, as
        // EXPECT_EQ would.
        EXPECT_TRUE(test::ReadBytes(asidePath) == damagedBytes) << "the damaged file was changed";
    }

    // Several kinds of damage start from a file with Coin = 123, so a value salvaged from it would
    // show here instead of the fallback -1.
    EXPECT_EQ(store->GetInt("Coin", -1), -1) << "nothing of the damaged file is read";
    store->SetInt("Coin", 42);
    store->SetString("Marker", "Add");
    // Closes the fresh store so that the next Open has to read the values from disk.
    store.reset();

    store = SettingsStore::Open(File());
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("Coin"), 42);
    EXPECT_EQ(store->GetString("Marker"), "Add");
    EXPECT_EQ(test::TakeErrorLines(), std::vector<std::string>{});
    // Still one: a second Open that rejected the fresh file would have added another aside name.
    EXPECT_EQ(AsideNames(folder_.Path()).size(), 1u) << "the fresh file is not moved aside again";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFile, ::testing::ValuesIn(Damages()),
                         [](const auto& param) { return std::string(param.param.name); });

class StoreFileEdges : public ::testing::Test {
  protected:
    void SetUp() override { Log::ClearCaptured(); }
    fs::path File() const { return folder_.Path() / "settings.db"; }

    test::TempFolder folder_;
};

TEST_F(StoreFileEdges, DamagedTwiceKeepsBothCopies) {
    const std::string first = RandomBytes(kPageSize, 10);
    const std::string second = RandomBytes(kPageSize, 11);
    test::WriteBytes(File(), first);
    // The returned store is destroyed at once, so nothing holds the file open when the next damage
    // is written over it.
    SettingsStore::Open(File()).reset();
    test::WriteBytes(File(), second);
    SettingsStore::Open(File()).reset();

    const std::vector<std::string> aside = AsideNames(folder_.Path());
    // Both opens use the same path, so the second move has to choose a name that the first has not
    // taken.
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> kept = {test::ReadBytes(folder_.Path() / aside[0]),
                                     test::ReadBytes(folder_.Path() / aside[1])};
    // Which aside name sorts first says nothing about which copy is older, so both lists are
    // sorted and compared as sets.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected = {first, second};
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(kept == expected) << "one copy was overwritten";
}

TEST_F(StoreFileEdges, TheLogMovesAsideWithTheFile) {
    // A log left beside the fresh file would be read as part of it.
    fs::path wal = File();
    // += adds to the file name itself; /= would have made a path below settings.db.
    wal += "-wal";
    const std::string walBytes = RandomBytes(2 * kPageSize, 12);
    test::WriteBytes(File(), RandomBytes(kPageSize, 13));
    test::WriteBytes(wal, walBytes);

    auto store = SettingsStore::Open(File());
    ASSERT_TRUE(store->IsPersistent());
    const std::vector<std::string> aside = AsideNames(folder_.Path());
    ASSERT_EQ(aside.size(), 1u);
    // The log keeps its suffix after the new main name, so the two still belong together as a pair
    // that SQLite would recognise.
    EXPECT_TRUE(test::ReadBytes(folder_.Path() / (aside[0] + "-wal")) == walBytes);
    // Only the content is ruled out, not the file, because the fresh store may have a log of its
    // own at this path.
    EXPECT_TRUE(test::ReadBytes(wal) != walBytes);
}

TEST_F(StoreFileEdges, EmptyFileIsAFreshStore) {
    // SQLite treats a file of zero length as a new, empty database, so this is not damage: nothing
    // is moved and nothing is logged.
    test::WriteBytes(File(), "");
    auto store = SettingsStore::Open(File());
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(AsideNames(folder_.Path()), std::vector<std::string>{});
    EXPECT_EQ(test::TakeErrorLines(), std::vector<std::string>{});
    store->SetInt("Coin", 5);
    store.reset();
    EXPECT_EQ(SettingsStore::Open(File())->GetInt("Coin"), 5);
}

TEST_F(StoreFileEdges, RowsThatAreNoSettingReadAsAbsentAndKeepTheRest) {
    {
        // Closed before the statements below, so they change a file that no store has open, and
        // the later Open reads the changed rows.
        auto store = SettingsStore::Open(File());
        for (const char* key : {"Huge", "Real", "Blob", "Null"}) store->SetInt(key, 1);
        store->SetInt("Coin", 3500);
    }
    // Written by some other tool: values outside what a setting can hold.
    for (const char* sql : {"UPDATE settings SET value = 1099511627776 WHERE key = 'Huge'",
                            "UPDATE settings SET value = 2.5 WHERE key = 'Real'",
                            "UPDATE settings SET value = x'00ff' WHERE key = 'Blob'",
                            "UPDATE settings SET value = NULL WHERE key = 'Null'"}) {
        std::string why;
        test::QueryFile(File(), sql, &why);
        ASSERT_EQ(why, "") << sql;
    }
    auto store = SettingsStore::Open(File());
    ASSERT_TRUE(store->IsPersistent());
    // Both getters must return their fallbacks, with no conversion. 1099511627776 is 2 to the
    // power 40, which cut down to 32 bits would read as 0, and 2.5 must not become 2 or "2.5".
    for (const char* key : {"Huge", "Real", "Blob", "Null"}) {
        EXPECT_EQ(store->GetInt(key, -1), -1) << key;
        EXPECT_EQ(store->GetString(key, "d"), "d") << key;
    }
    EXPECT_EQ(store->GetInt("Coin"), 3500);
    EXPECT_EQ(AsideNames(folder_.Path()), std::vector<std::string>{});
    EXPECT_EQ(test::TakeErrorLines(), std::vector<std::string>{});
    // Such a row can be written over like any other.
    store->SetInt("Huge", 9);
    // Closing first makes the last check read the replaced row from the file, not from this
    // store's memory.
    store.reset();
    EXPECT_EQ(SettingsStore::Open(File())->GetInt("Huge"), 9);
}

TEST_F(StoreFileEdges, ReadOnlyFileIsReadButLeftInPlace) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes any file";
    {
        auto store = SettingsStore::Open(File());
        store->SetInt("Coin", 3500);
    }
    // Only the file is locked; its folder stays writable, so moving it aside would be possible.
    // The test shows that a readable file is left where it is.
    fs::permissions(File(), fs::perms::owner_read);
    test::TakeErrorLines();
    auto store = SettingsStore::Open(File());
    // The values are served, but new ones cannot be saved, which is what IsPersistent reports. One
    // error line announces it.
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("Coin"), 3500);
    EXPECT_EQ(test::TakeErrorLines().size(), 1u);
    EXPECT_EQ(AsideNames(folder_.Path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace rb
