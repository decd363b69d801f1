// The process-wide settings: game code reaches whichever store the app handed over,
// and a memory store when none was.

#include "platform/store/prefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "store_test_support.h"

namespace rb {
namespace {

class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::Use(nullptr);
        Log::ClearCaptured();
    }
    void TearDown() override { Prefs::Use(nullptr); }
};

TEST_F(PrefsTest, WorksWithoutAStoreAndLogsNothing) {
    EXPECT_EQ(Prefs::GetInt("Env", 2), 2);
    Prefs::SetInt("Coin", Prefs::GetInt("Coin") + 3500);
    Prefs::SetString("Marker", "Add");
    EXPECT_EQ(Prefs::GetInt("Coin"), 3500);
    EXPECT_EQ(Prefs::GetString("Marker"), "Add");
    EXPECT_EQ(Prefs::GetString("Other", "Null"), "Null");
    EXPECT_EQ(test::TakeErrorLines(), std::vector<std::string>{});
}

TEST_F(PrefsTest, ForwardsToTheStoreInUse) {
    test::TempFolder folder;
    auto store = SettingsStore::Open(folder.Path() / "settings.db");
    store->SetInt("Coin", 100);
    Prefs::SetInt("BeforeUse", 1);

    Prefs::Use(store.get());
    EXPECT_EQ(Prefs::GetInt("Coin"), 100);
    EXPECT_EQ(Prefs::GetInt("BeforeUse"), 0) << "the memory store's values are not carried over";
    Prefs::SetInt("Coin", 200);
    Prefs::SetString("Marker", "Add");
    EXPECT_EQ(store->GetInt("Coin"), 200);
    EXPECT_EQ(store->GetString("Marker"), "Add");

    Prefs::Use(nullptr);
    EXPECT_EQ(Prefs::GetInt("Coin"), 0);
    store.reset();
    EXPECT_EQ(SettingsStore::Open(folder.Path() / "settings.db")->GetInt("Coin"), 200)
        << "writes through Prefs reach the file";
}

// A watch hears every write of its key, in the write itself and with the value
// already stored, and nothing once it is gone.
TEST_F(PrefsTest, AWatchHearsEachWriteOfItsKeyWhileItLasts) {
    std::vector<std::string> heard;
    auto note = [&heard](const char* who) {
        return [&heard, who] { heard.push_back(Cat(who, " ", Prefs::GetInt("Coin"))); };
    };
    PrefsWatch a = Prefs::Watch("Coin", note("a"));
    {
        PrefsWatch b = Prefs::Watch("Coin", note("b"));
        Prefs::SetInt("Coin", 5);
        Prefs::SetInt("Other", 1);
        Prefs::SetString("Coin", "x");                // another type, still a write of the key
        Prefs::SetInts({{"Other", 2}, {"Coin", 6}});  // heard once both are kept
    }
    Prefs::SetInt("Coin", 7);
    PrefsWatch moved = std::move(a);
    Prefs::SetInt("Coin", 8);
    moved = PrefsWatch();
    Prefs::SetInt("Coin", 9);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"a 5", "b 5", "a 0", "b 0", "a 6", "b 6", "a 7", "a 8"}));
}

// A watcher that ends watches while it is told (its own, or one not yet told) does
// not make the write call a watch that has gone.
TEST_F(PrefsTest, AWatchEndedDuringAWriteIsNotToldOfIt) {
    int later = 0;
    PrefsWatch second;
    PrefsWatch first = Prefs::Watch("Coin", [&] {
        first = PrefsWatch();
        second = PrefsWatch();
    });
    second = Prefs::Watch("Coin", [&] { ++later; });
    Prefs::SetInt("Coin", 1);
    Prefs::SetInt("Coin", 2);
    EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace rb
