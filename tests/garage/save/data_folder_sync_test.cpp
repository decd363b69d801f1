// The browser build copies the data folder to lasting storage when told a file in it
// changed: every settings write and save-file write that reaches the disk must tell it
// once (a missed one is progress lost on reload), and writes that reach nothing must not.

#include "platform/store/data_folder_sync.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "garage/save/atomic_file.h"
#include "platform/store/settings_store.h"
#include "support/files.h"

namespace rb {
namespace {

class DataFolderSyncTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DataFolderSync::SetListener([this] { ++changes; });
    }
    void TearDown() override { DataFolderSync::SetListener(nullptr); }

    int changes = 0;
    test::TempDir dir;
};

TEST_F(DataFolderSyncTest, EachSettingsWriteToTheFileTellsOnce) {
    auto store = SettingsStore::Open(dir / "settings.db");
    ASSERT_TRUE(store->IsPersistent());
    const int before = changes;
    const std::function<void(SettingsStore&)> writes[] = {
        [](SettingsStore& s) { s.SetInt("Coin", 3500); },
        [](SettingsStore& s) { s.SetInt("Coin", 7000); },
        [](SettingsStore& s) { s.SetString("CarName", "Jeep"); },
        [](SettingsStore& s) { s.SetString("Coin", "replaces the int"); },
    };
    for (int i = 0; i < static_cast<int>(std::size(writes)); ++i) {
        writes[i](*store);
        EXPECT_EQ(changes - before, i + 1) << "write " << i;
    }
}

TEST_F(DataFolderSyncTest, AStoreInMemoryTellsNothing) {
    auto store = SettingsStore::InMemory();
    store->SetInt("Coin", 3500);
    store->SetString("CarName", "Jeep");
    EXPECT_EQ(changes, 0);
}

TEST_F(DataFolderSyncTest, ASaveFileWrittenInPlaceTellsOnceAndAFailedOneNot) {
    std::string why;
    ASSERT_TRUE(WriteFileAtomically(dir / "Jeep.save", "record", why)) << why;
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(WriteFileAtomically(dir / "Jeep.save", "record again", why)) << why;
    EXPECT_EQ(changes, 2);
    // A folder that does not exist: nothing is written, so nothing is to be copied.
    EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "Jeep.save", "record", why));
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace rb
