// What a store holds and reads back: defaults, types, keys, and the same answers
// after the file is closed and opened again.

#include "platform/store/settings_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/log.h"
#include "store_test_support.h"

namespace rb {
namespace {

using Value = std::variant<int, std::string>;

// One setting and the value expected back. The type held in the variant picks the setter in Write
// and the getter that must answer in ExpectHolds.
struct Entry {
    std::string key;
    Value value;
};

// Values and keys that break naive storage: limits, strings that look like numbers
// (a typed column would convert them), NUL bytes, SQL in keys, non-ASCII text.
std::vector<Entry> TrickyEntries() {
    using namespace std::string_literals;
    // The s suffix keeps the full length of literals with a NUL inside: "a\0b"s is three
    // characters, while a plain literal would end after "a". "Coin" and "coin" hold opposite
    // limits, so a store that ignored case would fail on one of them.
    return {
        {"Coin", INT_MAX},
        {"coin", INT_MIN},  // differs from "Coin" only in case
        {"Zero", 0},
        {"Minus", -1},
        {"Empty", ""s},
        {"Digits", "12345"s},
        {"Real", "3.0"s},
        {"Unicode", "Jeep \u2713 \u65e5\u672c\u8a9e \U0001F699 \u00f1"s},
        {"Nul", "a\0b"s},
        {"Long", std::string(200000, 'x')},
        {"'; DROP TABLE settings; --", 7},
        {"Robert'); DELETE FROM settings; --", "bobby"s},
        {"\"quoted\" key", 2},
        {"?1 ?2 :key @key $key", "params"s},
        {"", 4},
        {"k\0ey"s, 5},
        {"\u041a\u043b\u044e\u0447", "\u0437\u043d\u0430\u0447\u0435\u043d\u0438\u0435"s},
    };
}

// get_if gives null unless the entry holds an int, so the std::get in the other branch cannot
// throw.
void Write(SettingsStore& store, const Entry& e) {
    if (const int* i = std::get_if<int>(&e.value)) {
        store.SetInt(e.key, *i);
    } else {
        store.SetString(e.key, std::get<std::string>(e.value));
    }
}

// Asks both getters: the one of the stored type must return the value and the other its fallback.
// An entry holding 99 or "default" would weaken the check, since a missing key would then read the
// same as a stored one.
void ExpectHolds(const SettingsStore& store, const Entry& e) {
    SCOPED_TRACE("key \"" + e.key + "\"");
    if (const int* i = std::get_if<int>(&e.value)) {
        EXPECT_EQ(store.GetInt(e.key, 99), *i);
        EXPECT_EQ(store.GetString(e.key, "default"), "default") << "an int reads as no string";
    } else {
        EXPECT_EQ(store.GetString(e.key, "default"), std::get<std::string>(e.value));
        EXPECT_EQ(store.GetInt(e.key, 99), 99) << "a string reads as no int";
    }
}

enum class Backing { Memory, File };

const char* Name(Backing b) {
    return b == Backing::Memory ? "Memory" : "File";
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Backing.
void PrintTo(Backing b, std::ostream* out) {
    *out << Name(b);
}

// Each TEST_P below runs once per backing, so the memory store and the file store are held to the
// same answers.
class StoreSemantics : public ::testing::TestWithParam<Backing> {
  protected:
    void SetUp() override {
        Log::ClearCaptured();
        store_ = GetParam() == Backing::Memory
                     ? SettingsStore::InMemory()
                     : SettingsStore::Open(folder_.Path() / "settings.db");
    }
    void TearDown() override {
        // The store is destroyed before the log is read, so an error raised while closing fails
        // the test as well.
        store_.reset();
        EXPECT_EQ(test::TakeErrorLines(), std::vector<std::string>{});
    }

    test::TempFolder folder_;
    // Declared after folder_ and therefore destroyed before it, which releases the store ahead of
    // its folder even if TearDown did not run.
    std::unique_ptr<SettingsStore> store_;
};

TEST_P(StoreSemantics, AbsentKeysReadTheirDefaults) {
    EXPECT_EQ(store_->GetInt("Coin"), 0);
    EXPECT_EQ(store_->GetInt("Env", 3), 3);
    EXPECT_EQ(store_->GetString("Marker"), "");
    EXPECT_EQ(store_->GetString("Marker", "Null"), "Null");
}

// The fallback must depend on whether the key is present, not on the value: a stored 0 has to win
// over the fallback 3.
TEST_P(StoreSemantics, StoredZeroAndEmptyAreNotAbsent) {
    store_->SetInt("Env", 0);
    store_->SetString("Marker", "");
    EXPECT_EQ(store_->GetInt("Env", 3), 0);
    EXPECT_EQ(store_->GetString("Marker", "Null"), "");
}

TEST_P(StoreSemantics, LaterWritesReplaceEarlierOnes) {
    struct Case {
        const char* name;
        std::vector<Value> writes;
    };
    const std::vector<Case> cases = {
        {"int then int", {1, 2}},
        {"string then string", {std::string("Add"), std::string("Null")}},
        {"int then string", {3500, std::string("3500")}},
        {"string then int", {std::string("Add"), 1}},
        {"back and forth", {1, std::string("x"), 2, std::string("y"), 3}},
        {"long string then short", {std::string(5000, 'z'), std::string("s")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own key, so a value left by an earlier case cannot satisfy a later
        // one.
        const std::string key = std::string("key ") + c.name;
        for (const Value& v : c.writes) Write(*store_, {key, v});
        // The last write decides the type too. After 3500 and then "3500", GetString gives "3500"
        // and GetInt gives its fallback 99, so the earlier int must be gone.
        ExpectHolds(*store_, {key, c.writes.back()});
    }
}

TEST_P(StoreSemantics, HoldsTrickyKeysAndValuesVerbatim) {
    const std::vector<Entry> entries = TrickyEntries();
    // All entries are written before the first is read, so two keys that the store confuses show
    // up as a lost value.
    for (const Entry& e : entries) Write(*store_, e);
    for (const Entry& e : entries) ExpectHolds(*store_, e);
}

// The last argument turns the parameter into the test name suffix, giving names that end in
// /Memory and /File.
INSTANTIATE_TEST_SUITE_P(Backings, StoreSemantics,
                         ::testing::Values(Backing::Memory, Backing::File),
                         [](const auto& param) { return std::string(Name(param.param)); });

class StoreFile : public ::testing::Test {
  protected:
    void SetUp() override { Log::ClearCaptured(); }
    std::filesystem::path File() const { return folder_.Path() / "settings.db"; }

    test::TempFolder folder_;
};

TEST_F(StoreFile, EverythingWrittenIsThereAfterReopen) {
    const std::vector<Entry> entries = TrickyEntries();
    {
        auto store = SettingsStore::Open(File());
        // A store that fell back to memory would pass the writes and then fail confusingly after
        // the reopen, so the test stops here instead.
        ASSERT_TRUE(store->IsPersistent());
        for (const Entry& e : entries) Write(*store, e);
        // Type changes and overwrites must leave the last value, not an older row.
        store->SetString("Swapped", "first");
        store->SetInt("Swapped", 1);
        store->SetString("Swapped", "last");
        store->SetInt("Counter", 1);
        store->SetInt("Counter", 2);
    }
    // The first store was destroyed at the end of the block above, so these values can only come
    // from the file.
    auto store = SettingsStore::Open(File());
    ASSERT_TRUE(store->IsPersistent());
    for (const Entry& e : entries) ExpectHolds(*store, e);
    ExpectHolds(*store, {"Swapped", std::string("last")});
    ExpectHolds(*store, {"Counter", 2});
    EXPECT_EQ(store->GetInt("never written", -5), -5);
    EXPECT_EQ(test::TakeErrorLines(), std::vector<std::string>{});
}

TEST_F(StoreFile, KeepsOneRowPerKey) {
    {
        auto store = SettingsStore::Open(File());
        store->SetInt("k", 1);
        store->SetString("k", "x");
        store->SetInt("k", 2);
        store->SetInt("K", 3);
    }
    std::string why;
    // Four writes leave two rows: "k" was written three times, across both types, and "K" is a key
    // of its own. The count is taken from the file directly, since the store's getters could not
    // reveal a stale extra row.
    EXPECT_EQ(test::QueryFile(File(), "SELECT count(*) FROM settings", &why),
              std::vector<std::string>{"2"})
        << why;
}

TEST_F(StoreFile, CloseLeavesEverythingInTheMainFile) {
    // The log is folded into the file on close, so copying just the file (a backup,
    // a device transfer) takes every value along.
    auto store = SettingsStore::Open(File());
    store->SetInt("Coin", 7000);
    store->SetString("Marker", "Add");
    store->Close();
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("Coin"), 7000) << "values stay readable after Close";

    test::TempFolder copyFolder;
    // The first store object still exists here, so it is Close, not the destructor, that must have
    // brought the file up to date.
    std::filesystem::copy_file(File(), copyFolder.Path() / "settings.db");
    auto copy = SettingsStore::Open(copyFolder.Path() / "settings.db");
    EXPECT_EQ(copy->GetInt("Coin"), 7000);
    EXPECT_EQ(copy->GetString("Marker"), "Add");
}

TEST_F(StoreFile, WritesAfterCloseAreReportedOnce) {
    auto store = SettingsStore::Open(File());
    store->Close();
    // Drops whatever was logged up to this point, so the count below covers the two writes alone.
    test::TakeErrorLines();
    store->SetInt("Coin", 1);
    store->SetInt("Coin", 2);
    EXPECT_EQ(store->GetInt("Coin"), 2);
    const auto errors = test::TakeErrorLines();
    // Two failed saves give one line, which names the key. The second value is still readable from
    // memory.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Coin"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace rb
