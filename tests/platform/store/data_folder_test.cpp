// Where the data folder is, and creating it.

#include "platform/store/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/core/log.h"
#include "store_test_support.h"

namespace rb {
namespace {

namespace fs = std::filesystem;

// Puts HOME and XDG_DATA_HOME back after each test.
class DataFolderTest : public ::testing::Test {
  protected:
    // Saves both variables before a test changes them, then drops the override, which DataFolder
    // holds for the whole process; one left over from an earlier test would hide the environment.
    void SetUp() override {
        home_ = Get("HOME");
        xdg_ = Get("XDG_DATA_HOME");
        DataFolder::SetOverride({});
        Log::ClearCaptured();
    }
    void TearDown() override {
        Put("HOME", home_);
        Put("XDG_DATA_HOME", xdg_);
        DataFolder::SetOverride({});
    }
    // Copies the value out because a later setenv or unsetenv can invalidate getenv's pointer.
    // nullopt means unset, which stays distinct from set but empty, so TearDown can restore either
    // state.
    static std::optional<std::string> Get(const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void Put(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    std::optional<std::string> home_, xdg_;
    test::TempFolder folder_;
};

TEST_F(DataFolderTest, FollowsTheEnvironment) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        fs::path expected;
    };
    // Unset, empty and relative values all fall back to the folder under HOME. Taking "data" as
    // given would make the result depend on the working directory.
    const Case cases[] = {
        {"xdg set", "/x/data", "/x/data/ridgeback"},
        {"xdg unset", std::nullopt, "/h/user/.local/share/ridgeback"},
        {"xdg empty", "", "/h/user/.local/share/ridgeback"},
        {"xdg relative is ignored", "data", "/h/user/.local/share/ridgeback"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put("HOME", "/h/user");
        Put("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::Path(), c.expected);
    }
}

TEST_F(DataFolderTest, OverrideWinsUntilCleared) {
    // The variable holds a usable path throughout, so the first check shows the override outranks
    // it and the last shows it counts again once the override is cleared.
    Put("XDG_DATA_HOME", "/x/data");
    DataFolder::SetOverride("/games/rb");
    EXPECT_EQ(DataFolder::Path(), fs::path("/games/rb"));
    EXPECT_EQ(DataFolder::File("settings.db"), fs::path("/games/rb/settings.db"));
    DataFolder::SetOverride({});
    EXPECT_EQ(DataFolder::Path(), fs::path("/x/data/ridgeback"));
}

TEST_F(DataFolderTest, RelativeOverrideIsFixedAtTheTimeItIsSet) {
    const fs::path before = fs::current_path();
    fs::current_path(folder_.Path());
    DataFolder::SetOverride("saves/./rb");
    // The working directory is put back before Path() is read, so an override resolved on reading
    // would land under the wrong folder.
    fs::current_path(before);
    // canonical() resolves symlinks in the temporary folder's own path, as the working directory
    // would. The "." in "saves/./rb" must be gone too, leaving saves/rb.
    EXPECT_EQ(DataFolder::Path(), fs::canonical(folder_.Path()) / "saves" / "rb");
}

TEST_F(DataFolderTest, EnsureCreatesMissingParents) {
    DataFolder::SetOverride(folder_.Path() / "a" / "b" / "c");
    EXPECT_TRUE(DataFolder::Ensure());
    EXPECT_TRUE(fs::is_directory(folder_.Path() / "a" / "b" / "c"));
    EXPECT_TRUE(DataFolder::Ensure()) << "an existing folder is fine";
    EXPECT_EQ(test::TakeErrorLines(), std::vector<std::string>{});
}

TEST_F(DataFolderTest, EnsureReportsWhatItCannotCreate) {
    test::WriteBytes(folder_.Path() / "file", "x");
    // The first target exists but is a regular file; the second has a regular file as its parent.
    // Neither can become a folder, even for root, so this test needs no skip.
    for (const fs::path& target : {folder_.Path() / "file", folder_.Path() / "file" / "below"}) {
        SCOPED_TRACE(target.string());
        DataFolder::SetOverride(target);
        EXPECT_FALSE(DataFolder::Ensure());
        const std::vector<std::string> errors = test::TakeErrorLines();
        // Exactly one line per pass also relies on TakeErrorLines having removed the line of the
        // pass before.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(target.string()), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace rb
