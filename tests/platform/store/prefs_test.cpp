// The process-wide settings: game code reaches whichever store the app handed over,
// and a memory store when none was.

#include "platform/store/prefs.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace rb
