// Medals: the targets a course's length sets, the medal a time earns, the best medal
// kept per level, and the counts the environment choice shows.

#include "gameplay/missions/medals.h"

#include <gtest/gtest.h>

#include "platform/store/prefs.h"

namespace rb {
namespace {

class MedalsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::Use(nullptr);
        MedalTable::Clear();
    }
    void TearDown() override {
        Prefs::Use(nullptr);
        MedalTable::Clear();
    }
};

TEST_F(MedalsTest, LongerAndTwistierCoursesAskForMoreTimeAndGoldIsTheHardest) {
    MedalTimes previous{};
    for (float metres : {80.0f, 160.0f, 240.0f, 320.0f}) {
        SCOPED_TRACE(metres);
        const MedalTimes t = MedalTimesForCourse(metres, 60);
        EXPECT_LT(t.goldMs, t.silverMs);
        EXPECT_LT(t.silverMs, t.bronzeMs);
        EXPECT_GT(t.goldMs, previous.goldMs);
        EXPECT_GT(t.bronzeMs, previous.bronzeMs);
        // Gold is faster than 15 m/s on average after the start, yet no faster than the
        // starter jeep's top speed of about 33 m/s.
        EXPECT_LT(t.goldMs, static_cast<int>(metres / 15.0f * 1000.0f) + 7000);
        EXPECT_GT(t.goldMs, static_cast<int>(metres / 33.0f * 1000.0f));
        // Turning costs time: the same length with more turning asks for more.
        EXPECT_GT(MedalTimesForCourse(metres, 150).goldMs, t.goldMs);
        previous = t;
    }
    // Nonsense lengths and turns read as none rather than as a time below the start's.
    EXPECT_EQ(MedalTimesForCourse(-5, -90).goldMs, MedalTimesForCourse(0, 0).goldMs);
}

TEST_F(MedalsTest, ATimeEarnsTheBestMedalWhoseTargetItMeets) {
    const MedalTimes t{20'000, 25'000, 32'000};
    const std::pair<int, Medal> cases[] = {
        {15'000, Medal::Gold},   {20'000, Medal::Gold},   {20'001, Medal::Silver},
        {25'000, Medal::Silver}, {31'999, Medal::Bronze}, {32'000, Medal::Bronze},
        {32'001, Medal::None},   {0, Medal::None},
    };
    for (const auto& [ms, medal] : cases) EXPECT_EQ(MedalFor(t, ms), medal) << ms;
    EXPECT_STREQ(MedalName(Medal::Silver), "SILVER");
    EXPECT_EQ(MedalTargetsText(t), "GOLD 0:20.00  SILVER 0:25.00  BRONZE 0:32.00");
}

TEST_F(MedalsTest, TheBestMedalOfALevelIsKeptAndCounted) {
    EXPECT_EQ(AwardMedal(RunKind::Checkpoint, 1, 0, Medal::Silver), Medal::Silver);
    EXPECT_EQ(AwardMedal(RunKind::Checkpoint, 1, 0, Medal::Bronze), Medal::Silver)
        << "a worse one keeps it";
    EXPECT_EQ(AwardMedal(RunKind::Checkpoint, 1, 0, Medal::Gold), Medal::Gold);
    AwardMedal(RunKind::TimeTrial, 1, 0, Medal::Gold);
    AwardMedal(RunKind::TimeTrial, 1, 9, Medal::Bronze);
    AwardMedal(RunKind::TimeTrial, 2, 3, Medal::Silver);    // another environment
    Prefs::SetInt(MedalKey(RunKind::Checkpoint, 1, 5), 7);  // damaged: none
    const MedalCounts c = CountMedals(1, 10);
    EXPECT_EQ(c.gold, 2);
    EXPECT_EQ(c.silver, 0);
    EXPECT_EQ(c.bronze, 1);
    EXPECT_EQ(CountMedals(1, 9).bronze, 0) << "only the levels asked for";
}

TEST_F(MedalsTest, TablesAnswerPerKindEnvironmentAndLevel) {
    MedalTable::Set(RunKind::TimeTrial, 2, {{1, 2, 3}, {4, 5, 6}});
    ASSERT_NE(MedalTable::For(RunKind::TimeTrial, 2, 1), nullptr);
    EXPECT_EQ(MedalTable::For(RunKind::TimeTrial, 2, 1)->silverMs, 5);
    EXPECT_EQ(MedalTable::For(RunKind::TimeTrial, 2, 2), nullptr);
    EXPECT_EQ(MedalTable::For(RunKind::TimeTrial, 2, -1), nullptr);
    EXPECT_EQ(MedalTable::For(RunKind::Checkpoint, 2, 0), nullptr);
    EXPECT_EQ(MedalTable::For(RunKind::TimeTrial, 1, 0), nullptr);
}

}  // namespace
}  // namespace rb
