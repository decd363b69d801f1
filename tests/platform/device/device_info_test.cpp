// Device values: what the machine reports, the overrides the app's flags give, and the
// parsing of the system files behind them.

#include "platform/device/device_info.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/device/device_probe.h"

namespace rb {
namespace {

namespace fs = std::filesystem;

TEST(DeviceInfo, QueryReportsThisMachine) {
    const DeviceInfo info = DeviceInfo::Query();
    EXPECT_GT(info.systemMemoryMB, 64);
    EXPECT_GE(info.graphicsMemoryMB, 0);
    EXPECT_GE(info.processorCount, 1);

    // Cross-check against the kernel's own count, read here independently.
    std::ifstream meminfo("/proc/meminfo");
    std::string label;
    long long kb = 0;
    // Where the file is missing or starts with another label, this comparison is skipped and the
    // checks above stand alone.
    if (meminfo >> label >> kb && label == "MemTotal:") {
        // The two readings may differ by 2 % plus 1 MB: with 24102 MB that allows 482 + 1 = 483
        // MB.
        EXPECT_NEAR(info.systemMemoryMB, kb / 1024, kb / 1024 / 50 + 1);
    }
}

TEST(DeviceInfo, OverridesReplaceOnlyTheirValue) {
    const DeviceInfo real = DeviceInfo::Query();
    struct Case {
        const char* name;
        DeviceOverrides overrides;
        DeviceInfo expected;
    };
    // Expected values are built from the real ones, so the table holds on any machine. A value
    // left out of the overrides counts as not given. Zero is accepted for graphics memory but not
    // for the processor count, as the last row shows.
    const Case cases[] = {
        {"none", {}, real},
        {"memory", {.systemMemoryMB = 1500}, {1500, real.graphicsMemoryMB, real.processorCount}},
        {"gpu memory", {.graphicsMemoryMB = 0}, {real.systemMemoryMB, 0, real.processorCount}},
        {"cpus", {.processorCount = 2}, {real.systemMemoryMB, real.graphicsMemoryMB, 2}},
        {"all", {3000, 1024, 8}, {3000, 1024, 8}},
        {"negative ignored", {-1, -1, 0}, real},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DeviceInfo got = DeviceInfo::Query(c.overrides);
        EXPECT_EQ(got.systemMemoryMB, c.expected.systemMemoryMB);
        EXPECT_EQ(got.graphicsMemoryMB, c.expected.graphicsMemoryMB);
        EXPECT_EQ(got.processorCount, c.expected.processorCount);
    }
}

TEST(DeviceInfo, IgnoredOverridesAreLogged) {
    Log::ClearCaptured();
    DeviceInfo::Query({.processorCount = 0});
    EXPECT_EQ(Log::ErrorCount(), 1u);
    EXPECT_TRUE(Log::Contains("processor count"));
}

TEST(DeviceInfo, CurrentIsTheDeviceSet) {
    const DeviceInfo phone{2048, 512, 4};
    DeviceInfo::SetCurrent(phone);
    EXPECT_EQ(DeviceInfo::Current(), phone);
    // The current device is shared by the whole process, so the machine's own values are put back
    // for the tests that follow.
    DeviceInfo::SetCurrent(DeviceInfo::Query());
    EXPECT_EQ(DeviceInfo::Current(), DeviceInfo::Query());
}

TEST(DeviceProbe, ReadsMemTotal) {
    struct Case {
        const char* text;
        std::optional<int> mb;
    };
    // Kilobytes become whole megabytes, rounded down: 2097152 / 1024 = 2048, and 1023 gives 0,
    // which is still a result. Too large a number is held at the top of int. A missing label, a
    // value that is no number or a unit other than kB gives no result.
    const Case cases[] = {
        {"MemTotal:       24680652 kB\nMemFree:  1 kB\n", 24102},
        {"MemFree:  1 kB\nMemTotal: 2097152 kB", 2048},
        {"MemTotal: 1023 kB\n", 0},
        {"MemTotal: 99999999999999 kB\n", 2147483647},
        {"MemFree:  1 kB\n", std::nullopt},
        {"MemTotal: lots kB\n", std::nullopt},
        {"MemTotal: 2097152 MB\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(device_probe::MemTotalMB(c.text), c.mb);
    }
}

// Builds a throwaway folder tree with card folders, so the probe can be pointed at known contents
// instead of the machine's own.
class DrmFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::path base = fs::temp_directory_path();
        // A variable that is set but empty counts as not set.
        if (const char* env = std::getenv("RB_TEST_TMP"); env && *env) {
            base = env;
            fs::create_directories(base);
        }
        std::string pattern = (base / "drm-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs a writable buffer, and afterwards the
        // string holds the path really created.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        // With an error code the removal reports failure without throwing, so a failed clean-up
        // does not fail the test.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Card(const std::string& name, const std::string& vram) {
        fs::create_directories(root_ / name / "device");
        // The temporary stream closes at the end of this statement, so the value is in the file
        // before the probe reads it.
        std::ofstream(root_ / name / "device" / "mem_info_vram_total") << vram;
    }

    fs::path root_;
};

TEST_F(DrmFolder, NoCardsMeansUnknown) {
    EXPECT_EQ(device_probe::GraphicsMemoryMB(root_), 0);
    // A missing root is treated like an empty one: 0 stands for unknown, without an error.
    EXPECT_EQ(device_probe::GraphicsMemoryMB(root_ / "missing"), 0);
    fs::create_directories(root_ / "card0" / "device");  // a card whose driver says nothing
    EXPECT_EQ(device_probe::GraphicsMemoryMB(root_), 0);
}

TEST_F(DrmFolder, TakesTheLargestCardAndSkipsNonsense) {
    Card("card0", "536870912\n");   // 512 MB, integrated
    Card("card1", "8589934592\n");  // 8 GB, discrete
    Card("card2", "garbage\n");
    Card("card1-DP-1", "999999999999999");  // a connector, not a card
    // 8589934592 bytes / 1048576 = 8192 MB. The connector's number is larger still, so counting it
    // would change the result, and the unreadable card must not spoil the others.
    EXPECT_EQ(device_probe::GraphicsMemoryMB(root_), 8192);
}

}  // namespace
}  // namespace rb
