/*
 * Pins down the three quality presets and the switching between them. The level and its listeners
 * are reached through static calls rather than an object of the test's own, so the fixture resets
 * them before and after each test. Tests that switch levels subscribe a lambda first, then compare
 * what it heard with what the calls returned.
 */
#include "platform/render/quality_settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/log.h"

namespace rb {
namespace {

struct QualitySettingsTest : ::testing::Test {
    void SetUp() override {
        // The first test reads the default level without setting one, so it depends on this reset
        // and not on the order the tests run in.
        QualitySettings::Reset();
        Log::SetStderr(false);
        Log::ClearCaptured();
    }
    void TearDown() override { QualitySettings::Reset(); }
};

TEST_F(QualitySettingsTest, ThreeNamedPresets) {
    EXPECT_EQ(QualitySettings::Name(0), "LOW");
    EXPECT_EQ(QualitySettings::Name(1), "MEDIUM");
    EXPECT_EQ(QualitySettings::Name(2), "HIGH");
    EXPECT_EQ(QualitySettings::Name(3), "");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kDefaultLevel);
}

TEST_F(QualitySettingsTest, PresetsGrowFromPhoneToDesktop) {
    const QualityPreset& low = QualitySettings::Preset(0);
    const QualityPreset& mid = QualitySettings::Preset(1);
    const QualityPreset& high = QualitySettings::Preset(2);
    EXPECT_FALSE(low.shadows);
    EXPECT_EQ(low.shadowResolution, 0);
    EXPECT_EQ(low.antiAliasing, 0);
    EXPECT_TRUE(high.shadows);
    EXPECT_FLOAT_EQ(high.resolutionScale, 1.0f);
    EXPECT_LT(low.resolutionScale, mid.resolutionScale);
    // Not strictly less, unlike the other comparisons: high is fixed at 1.0, so medium may already
    // draw at full scale.
    EXPECT_LE(mid.resolutionScale, high.resolutionScale);
    EXPECT_LT(low.drawDistance, mid.drawDistance);
    EXPECT_LT(mid.drawDistance, high.drawDistance);
    EXPECT_LT(mid.shadowResolution, high.shadowResolution);
    EXPECT_LT(mid.antiAliasing, high.antiAliasing);
    EXPECT_NE(low.textureQuality, TextureQuality::Full);
}

TEST_F(QualitySettingsTest, SetLevelChangesCurrentAndTellsListenersOnce) {
    std::vector<int> heard;
    QualitySettings::Subscribe([&](int level, const QualityPreset& p) {
        heard.push_back(level);
        EXPECT_EQ(p, QualitySettings::Preset(level));
    });
    // Heard only because the default level is not 2; setting the level already in force returns
    // true but tells nobody.
    EXPECT_TRUE(QualitySettings::SetQualityLevel(2));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::Current().name, "HIGH");
    EXPECT_TRUE(QualitySettings::SetQualityLevel(2));  // no change, no news
    EXPECT_TRUE(QualitySettings::SetQualityLevel(0));
    EXPECT_EQ(heard, (std::vector<int>{2, 0}));
}

TEST_F(QualitySettingsTest, LevelOutOfRangeIsRefused) {
    int calls = 0;
    QualitySettings::Subscribe([&](int, const QualityPreset&) { ++calls; });
    ASSERT_TRUE(QualitySettings::SetQualityLevel(2));
    // The switch to level 2 was itself heard. Zeroing the count leaves only what the refused calls
    // might add, and 3 and -1 are the nearest levels outside the range.
    calls = 0;
    Log::ClearCaptured();
    EXPECT_FALSE(QualitySettings::SetQualityLevel(3));
    EXPECT_FALSE(QualitySettings::SetQualityLevel(-1));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::Current().name, "HIGH");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Log::ErrorCount(), 2u);
    EXPECT_TRUE(Log::Contains("quality level 3 is outside 0 to 2"));
}

TEST_F(QualitySettingsTest, UnsubscribedListenerHearsNothing) {
    int a = 0, b = 0;
    const auto idA = QualitySettings::Subscribe([&](int, const QualityPreset&) { ++a; });
    QualitySettings::Subscribe([&](int, const QualityPreset&) { ++b; });
    QualitySettings::Unsubscribe(idA);
    // The remaining listener hears this because the default level is not 0 either.
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

}  // namespace
}  // namespace rb
