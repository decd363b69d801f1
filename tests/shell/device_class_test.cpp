#include "shell/device_class.h"

#include <gtest/gtest.h>

namespace rb {
namespace {

struct Case {
    int system, graphics, cpus;
    int index, level;
    bool asksCpus;
};

TEST(DeviceClassTest, MemoryBandsAndProcessorRule) {
    const Case cases[] = {
        {3000, 500, 8, 1, 1, false},   // 3500: medium
        {4000, 1, 8, 2, 2, false},     // just above 4000: high
        {3000, 1000, 8, 1, 1, false},  // exactly 4000: still medium
        {2048, 512, 8, 1, 0, true},    // middle band, many cores: index 1, level 0
        {2048, 512, 2, 0, 0, true},    // middle band, two cores: low
        {2048, 512, 3, 1, 0, true},
        {1000, 0, 8, 0, 0, false},  // exactly 1000: low, cores never asked
        {1000, 1, 1, 0, 0, true},   // 1001 is the middle band
        {3000, 0, 1, 0, 0, true},   // exactly 3000 is still the middle band
        {3000, 1, 1, 1, 1, false},
        {2147483647, 2147483647, 1, 2, 2, false},  // huge overrides do not wrap
    };
    for (const Case& c : cases) {
        bool asked = false;
        const DeviceClass got = ClassifyDevice(c.system, c.graphics, [&] {
            asked = true;
            return c.cpus;
        });
        SCOPED_TRACE(testing::Message() << c.system << "+" << c.graphics << " MB, " << c.cpus);
        EXPECT_EQ(got.qualityIndex, c.index);
        EXPECT_EQ(got.qualityLevel, c.level);
        EXPECT_EQ(asked, c.asksCpus);
    }
}

}  // namespace
}  // namespace rb
