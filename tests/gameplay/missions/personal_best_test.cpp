// Personal bests: what a finished run keeps, and how a player meets it on the offer
// and win panels and at the console.

#include <gtest/gtest.h>

#include <string>

#include "gameplay/ghost/ghost_file.h"
#include "gameplay/missions/medals.h"
#include "gameplay/missions/personal_best.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/store/prefs.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class PersonalBestTest : public ::testing::Test {
  protected:
    void SetUp() override { Prefs::Use(nullptr); }
    void TearDown() override { Prefs::Use(nullptr); }
};

TEST_F(PersonalBestTest, OnlyAFasterRunReplacesTheBest) {
    struct Step {
        int timeMs;
        bool newBest;
        int bestAfter;
    };
    const Step steps[] = {
        {42'310, true, 42'310},   // the first finish is the best
        {50'000, false, 42'310},  // slower: kept
        {42'310, false, 42'310},  // equal: not a new best
        {40'020, true, 40'020},   // faster: replaced
    };
    int previous = kNoBest;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.timeMs);
        const RunResult r = BookRunTime(RunKind::Checkpoint, 1, 3, s.timeMs);
        EXPECT_EQ(r.newBest, s.newBest);
        EXPECT_EQ(r.previousBestMs, previous);
        EXPECT_EQ(r.bestMs, s.bestAfter);
        EXPECT_EQ(BestTimeMs(RunKind::Checkpoint, 1, 3), s.bestAfter);
        previous = s.bestAfter;
    }
    // Each level, environment and kind keeps its own.
    EXPECT_EQ(BestTimeMs(RunKind::TimeTrial, 1, 3), kNoBest);
    EXPECT_EQ(BestTimeMs(RunKind::Checkpoint, 0, 3), kNoBest);
    EXPECT_EQ(BestTimeMs(RunKind::Checkpoint, 1, 2), kNoBest);
}

TEST_F(PersonalBestTest, AnImpossibleTimeIsRefusedAndLogged) {
    BookRunTime(RunKind::TimeTrial, 2, 0, 30'000);
    for (int bad : {0, -5}) {
        Log::ClearCaptured();
        const RunResult r = BookRunTime(RunKind::TimeTrial, 2, 0, bad);
        EXPECT_FALSE(r.newBest);
        EXPECT_EQ(BestTimeMs(RunKind::TimeTrial, 2, 0), 30'000);
        EXPECT_EQ(Log::ErrorCount(), 1u);
    }
    // A damaged stored value reads as no best.
    Prefs::SetInt(BestTimeKey(RunKind::TimeTrial, 2, 1), -3);
    EXPECT_EQ(BestTimeMs(RunKind::TimeTrial, 2, 1), kNoBest);
}

TEST_F(PersonalBestTest, RunTimesReadAsMinutesSecondsAndHundredths) {
    const std::pair<int, const char*> cases[] = {
        {0, "0:00.00"}, {9, "0:00.01"}, {42'314, "0:42.31"}, {65'400, "1:05.40"}, {600'000, "10:00.00"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(FormatRunTime(ms), text) << ms;
}

// Forest checkpoint level 1 as a player drives it: no time on the first offer, the
// first finish a new best, a slower replay keeps it, and the offer then shows it.
class BestOnPanelsTest : public test::GameFixture {
  protected:
    GameObject* Find(const std::string& name) { return session->engine().activeScene()->Find(name); }
    // Through every gate in order, the end gate last: the win panel shows.
    void ThroughTheGates() {
        for (int gate = 1; Find(Cat("CP", gate)); ++gate) {
            Do(Cat("place CP", gate));
            Do("frames 3");
        }
        Do("place EndCp");
        Do("frames 3");
        ASSERT_EQ(Cmd("active CpWinPanel"), "1");
    }
    void FinishRun(double extraSeconds) {
        Do("advance 4.7");
        Do(Cat("advance ", extraSeconds));
        ThroughTheGates();
    }
};

TEST_F(BestOnPanelsTest, WinPanelShowsTheTimeAgainstTheBest) {
    EnterGameplay(0);
    EXPECT_EQ(Cmd("best checkpoint 0 1"), "none");
    Do("place Mission_Pickers[0]/CheckPointStartF");
    Do("frames 3");
    ASSERT_EQ(Cmd("active Info_Panel"), "1");
    EXPECT_EQ(Cmd("text BestLine"), "no time yet");
    Do("click Yes");
    FinishRun(2);
    const std::string first = Cmd("best checkpoint 0 1");
    ASSERT_NE(first, "none");
    const int firstMs = std::stoi(first);
    EXPECT_GT(firstMs, 2000);
    const std::string firstText = FormatRunTime(firstMs);
    EXPECT_EQ(Cmd("text CpWinPanel/RunTime"), "TIME " + firstText + "   BEST " + firstText);
    EXPECT_EQ(Cmd("active CpWinPanel/NewBest"), "1");
    EXPECT_EQ(Cmd("best time 0 1"), "none");
    // Every target asks for more than the few seconds of a run jumped gate to gate.
    EXPECT_EQ(Cmd("text CpWinPanel/MedalWon"), "GOLD MEDAL");
    EXPECT_EQ(Cmd("text CpWinPanel/MedalTargets").rfind("GOLD ", 0), 0u);
    // The new best's run is the level's ghost: sampled from "GO!" at 30 a second.
    const auto ghostPath = dataDir / "ghost-cp-0-1.ghost";
    const std::optional<Ghost> firstGhost = LoadGhostFile(ghostPath);
    ASSERT_TRUE(firstGhost);
    EXPECT_NEAR(static_cast<double>(firstGhost->samples.size()), firstMs * kGhostRate / 1000.0, 3.0);
    const std::string firstBytes = test::ReadBytes(ghostPath);

    // A slower replay: the best stays and no NEW BEST.
    Do("click CP_ReplayWin");
    Do("frames 2");
    FinishRun(6);
    EXPECT_EQ(Cmd("best checkpoint 0 1"), first);
    const std::string line = Cmd("text CpWinPanel/RunTime");
    EXPECT_NE(line.find("   BEST " + firstText), std::string::npos) << line;
    EXPECT_EQ(line.find("TIME " + firstText), std::string::npos) << line;
    EXPECT_EQ(Cmd("active CpWinPanel/NewBest"), "0");
    EXPECT_EQ(test::ReadBytes(ghostPath), firstBytes) << "a slower run leaves the ghost alone";

    // A faster one beats it.
    Do("click CP_ReplayWin");
    Do("frames 2");
    FinishRun(0);
    EXPECT_LT(std::stoi(Cmd("best checkpoint 0 1")), firstMs);
    EXPECT_EQ(Cmd("active CpWinPanel/NewBest"), "1");
    const std::optional<Ghost> fasterGhost = LoadGhostFile(ghostPath);
    ASSERT_TRUE(fasterGhost);
    EXPECT_LT(fasterGhost->samples.size(), firstGhost->samples.size()) << "the faster run replaced it";

    // Back out in the open, the start point offers level 2, which has no time yet.
    Do("click CP_Next");
    Do("advance 1.5");
    Do("place Mission_Pickers[0]/CheckPointStartF");
    Do("frames 3");
    EXPECT_EQ(Cmd("text BestLine"), "no time yet");
    EXPECT_EQ(Cmd("text Info_Panel/MedalTargets").rfind("GOLD ", 0), 0u);
}

TEST_F(BestOnPanelsTest, TheEnvironmentChoiceCountsTheMedalsHeld) {
    ToGarage();
    Prefs::SetInt(MedalKey(RunKind::Checkpoint, 0, 0), static_cast<int>(Medal::Gold));
    Prefs::SetInt(MedalKey(RunKind::TimeTrial, 0, 4), static_cast<int>(Medal::Bronze));
    Prefs::SetInt(MedalKey(RunKind::TimeTrial, 2, 1), static_cast<int>(Medal::Silver));
    Do("click StartBtn");
    ASSERT_EQ(Cmd("active ModeSelection"), "1");
    EXPECT_EQ(Cmd("text Medals0"), "GOLD 1  SILVER 0  BRONZE 1");
    EXPECT_EQ(Cmd("text Medals1"), "GOLD 0  SILVER 0  BRONZE 0");
    EXPECT_EQ(Cmd("text Medals2"), "GOLD 0  SILVER 1  BRONZE 0");
}

// REPLAY after a win: the ghost of the won run drives from "GO!", off the jeep's
// path once the jeep stands still, and the "Ghosts" setting at 0 keeps it away.
TEST_F(BestOnPanelsTest, TheBestRunsGhostDrivesTheReplay) {
    EnterGameplay(0);
    Do("place Mission_Pickers[0]/CheckPointStartF");
    Do("frames 3");
    Do("click Yes");
    EXPECT_EQ(Cmd("ghost"), "none");
    // A run that drives: full throttle for three seconds, then through the gates.
    Do("advance 4.7");
    Do("drive 1 0");
    Do("advance 3");
    Do("drive 0 0");
    ThroughTheGates();
    const std::optional<Ghost> saved = LoadGhostFile(dataDir / "ghost-cp-0-1.ghost");
    ASSERT_TRUE(saved);

    Do("click CP_ReplayWin");
    Do("advance 4.7");
    EXPECT_EQ(Cmd("ghost"), Cat(saved->samples.size(), " ", saved->car));
    GameObject* ghost = Find("Ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(Cmd("active Ghost"), "1");
    const Vec3 early = ghost->transform().position();
    Do("advance 1.5");
    const Vec3 later = ghost->transform().position();
    EXPECT_GT(glm::length(later - early), 3.0f) << "the ghost drives off as the recorded jeep did";
    EXPECT_EQ(ghost->GetComponentsInChildren<Collider>(true).size(), 0u) << "nothing of it collides";
    // 2.2 s after "GO!" the ghost is where the recording had the jeep then (a frame or
    // two either way at its speed).
    EXPECT_LT(glm::length(later - saved->PoseAt(2.2f).position), 0.6f);
    ThroughTheGates();
    EXPECT_EQ(Cmd("ghost"), "none") << "gone with the run";
    EXPECT_EQ(Find("Ghost"), nullptr);

    Do("setpref int Ghosts 0");
    Do("click CP_ReplayWin");
    Do("advance 4.7");
    EXPECT_EQ(Cmd("ghost"), "none");
    EXPECT_EQ(Find("Ghost"), nullptr);
}

TEST_F(BestOnPanelsTest, ConsoleRefusesBadArguments) {
    EnterGameplay(0);
    for (const char* bad : {"best", "best lap 0 1", "best time 4 1", "best time 0 0", "best time x 1", "best time 0 1 2"}) {
        ConsoleReply reply = console->Run(bad);
        EXPECT_TRUE(reply.failed()) << bad;
    }
    Prefs::SetInt(BestTimeKey(RunKind::TimeTrial, 2, 4), 51'250);
    EXPECT_EQ(Cmd("best time 2 5"), "51250");
}

}  // namespace
}  // namespace rb
