// Personal bests: what a finished run keeps, and how a player meets it on the offer
// and win panels and at the console.

#include "gameplay/missions/personal_best.h"

#include <gtest/gtest.h>

#include <string>

#include "content/cars/car_body.h"
#include "content/cars/jeep_template.h"
#include "gameplay/ghost/ghost_file.h"
#include "gameplay/missions/ghost_recorder.h"
#include "gameplay/missions/medals.h"
#include "gameplay/missions/split_board.h"
#include "gameplay/spawn/jeep_set_up.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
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
        {0, "0:00.00"},      {9, "0:00.01"},        {42'314, "0:42.31"},
        {65'400, "1:05.40"}, {600'000, "10:00.00"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(FormatRunTime(ms), text) << ms;
}

TEST_F(PersonalBestTest, SplitsReadSignedAndOnlyWhereTheBestHasAGateTime) {
    const std::pair<int, const char*> texts[] = {
        {0, "0.00"},        {-520, "-0.52"},     {1'300, "+1.30"},     {-9, "-0.01"},
        {12'400, "+12.40"}, {-59'990, "-59.99"}, {62'100, "+1:02.10"},
    };
    for (const auto& [ms, text] : texts) EXPECT_EQ(SplitText(ms), text) << ms;
    Ghost best;
    best.gateMs = {4'000, 9'500};
    EXPECT_EQ(SplitAtGate(best, 0, 3'480), -520);
    EXPECT_EQ(SplitAtGate(best, 1, 10'800), 1'300);
    EXPECT_EQ(SplitAtGate(best, 2, 12'000), std::nullopt) << "the best run has no third gate";
    EXPECT_EQ(SplitAtGate(Ghost{}, 0, 1'000), std::nullopt) << "a ghost from before gate times";
}

TEST_F(PersonalBestTest, ALookKeepsTheBodyColourToTheByte) {
    EXPECT_EQ(PackLook(Color(1, 0, 0, 1)), 0xFF0000FFu);
    EXPECT_EQ(PackLook(Color(0.2f, 0.4f, 0.6f, 1)), 0x336699FFu);
    const Color back = UnpackLook(0x336699FFu);
    EXPECT_NEAR(back.r, 0.2f, 1e-6f);
    EXPECT_NEAR(back.g, 0.4f, 1e-6f);
    EXPECT_NEAR(back.b, 0.6f, 1e-6f);
    EXPECT_EQ(back.a, 1.0f);
}

// Forest checkpoint level 1 as a player drives it: no time on the first offer, the
// first finish a new best, a slower replay keeps it, and the offer then shows it.
class BestOnPanelsTest : public test::GameFixture {
  protected:
    GameObject* Find(const std::string& name) {
        return session->engine().activeScene()->Find(name);
    }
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
    EXPECT_NEAR(static_cast<double>(firstGhost->samples.size()), firstMs * kGhostRate / 1000.0,
                3.0);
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
    EXPECT_LT(fasterGhost->samples.size(), firstGhost->samples.size())
        << "the faster run replaced it";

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

// As a player: win forest checkpoint level 1 on the throttle key alone, then REPLAY.
// The ghost of the won run drives from "GO!" while the jeep waits, where the recording
// had the jeep at each moment, and collides with nothing; the slower replay's win
// panel shows its time against the first run's best; the "Ghosts" setting at 0 keeps
// the ghost away.
TEST_F(BestOnPanelsTest, TheBestRunsGhostDrivesTheReplay) {
    EnterGameplay(0);
    Do("click USE_Winch");
    Do("place Mission_Pickers[0]/CheckPointStartF");
    Do("frames 3");
    Do("click Yes");
    EXPECT_EQ(Cmd("ghost"), "none");
    Do("advance 4.5");
    Do("key w down");
    Do("advance 14");
    Do("key w up");
    ASSERT_EQ(Cmd("active CpWinPanel"), "1") << "the straight run on the throttle wins level 1";
    const std::optional<Ghost> saved = LoadGhostFile(dataDir / "ghost-cp-0-1.ghost");
    ASSERT_TRUE(saved);
    const int bestMs = std::stoi(Cmd("best checkpoint 0 1"));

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
    EXPECT_EQ(ghost->GetComponentsInChildren<Collider>(true).size(), 0u)
        << "nothing of it collides";
    // 2.2 s after "GO!" the ghost is where the recording had the jeep then (a frame or
    // two either way at its speed).
    EXPECT_LT(glm::length(later - saved->PoseAt(2.2f).position), 0.6f);
    // The jeep sets off two seconds late and finishes behind the best.
    Do("key w down");
    Do("advance 16");
    Do("key w up");
    ASSERT_EQ(Cmd("active CpWinPanel"), "1");
    EXPECT_EQ(Cmd("ghost"), "none") << "gone with the run";
    EXPECT_EQ(Find("Ghost"), nullptr);
    EXPECT_EQ(Cmd("best checkpoint 0 1"), std::to_string(bestMs))
        << "the slower replay keeps the best";
    const std::string line = Cmd("text CpWinPanel/RunTime");
    EXPECT_EQ(line.rfind("TIME ", 0), 0u) << line;
    EXPECT_NE(line.find("   BEST " + FormatRunTime(bestMs)), std::string::npos) << line;
    EXPECT_EQ(line.find("TIME " + FormatRunTime(bestMs)), std::string::npos)
        << "this run's own time: " << line;
    EXPECT_EQ(Cmd("active CpWinPanel/NewBest"), "0");

    Do("setpref int Ghosts 0");
    Do("click CP_ReplayWin");
    Do("advance 4.7");
    EXPECT_EQ(Cmd("ghost"), "none");
    EXPECT_EQ(Find("Ghost"), nullptr);
}

// Splits against the best run: none on a first run; on a faster replay each gate
// shows, for two seconds, this run's time there less the best run's, green when
// ahead and red when behind, exactly as the two runs' ghost files keep them.
TEST_F(BestOnPanelsTest, EachGateShowsTheSplitToTheBestRun) {
    EnterGameplay(0);
    Do("place Mission_Pickers[0]/CheckPointStartF");
    Do("frames 3");
    Do("click Yes");
    ASSERT_EQ(Find("CP2") != nullptr, true) << "the level needs two gates before the end";
    auto passGate = [&](const char* gate) {
        Do(Cat("place ", gate));
        Do("frames 3");
    };
    auto split = [&] { return Find("CP_Item/SplitTime"); };
    Do("advance 4.7");
    Do("advance 3");
    passGate("CP1");
    ASSERT_NE(split(), nullptr);
    EXPECT_FALSE(split()->activeSelf()) << "no best yet, no split";
    Do("advance 3");
    passGate("CP2");
    EXPECT_FALSE(split()->activeSelf());
    Do("advance 4");
    passGate("EndCp");
    ASSERT_EQ(Cmd("active CpWinPanel"), "1");
    const auto path = dataDir / "ghost-cp-0-1.ghost";
    const std::optional<Ghost> first = LoadGhostFile(path);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->gateMs.size(), 2u);
    EXPECT_LT(first->gateMs[0], first->gateMs[1]);

    // Faster to the first gate, slower to the second, faster overall.
    Do("click CP_ReplayWin");
    Do("advance 4.7");
    Do("advance 1");
    passGate("CP1");
    ASSERT_TRUE(split()->activeSelf());
    const std::string atFirst = split()->GetComponent<ui::Text>()->text;
    const Color firstColour = split()->GetComponent<ui::Text>()->color;
    Do("advance 1.7");
    EXPECT_TRUE(split()->activeSelf()) << "up for two seconds";
    Do("advance 0.4");
    EXPECT_FALSE(split()->activeSelf()) << "and gone after them";
    Do("advance 4.5");
    passGate("CP2");
    ASSERT_TRUE(split()->activeSelf());
    const std::string atSecond = split()->GetComponent<ui::Text>()->text;
    const Color secondColour = split()->GetComponent<ui::Text>()->color;
    passGate("EndCp");
    ASSERT_EQ(Cmd("active CpWinPanel/NewBest"), "1");
    const std::optional<Ghost> second = LoadGhostFile(path);
    ASSERT_TRUE(second);
    ASSERT_EQ(second->gateMs.size(), 2u);
    const int d0 = static_cast<int>(second->gateMs[0]) - static_cast<int>(first->gateMs[0]);
    const int d1 = static_cast<int>(second->gateMs[1]) - static_cast<int>(first->gateMs[1]);
    EXPECT_NEAR(d0, -2'000, 100);
    EXPECT_NEAR(d1, 1'600, 100);
    EXPECT_EQ(atFirst, SplitText(d0));
    EXPECT_EQ(atSecond, SplitText(d1));
    EXPECT_GT(firstColour.g, firstColour.r) << "ahead reads green";
    EXPECT_GT(secondColour.r, secondColour.g) << "behind reads red";
}

// The ghost is the car the best run was set with, in its paint: the file keeps the
// car index and the body colour, and the replay builds that car, whatever is driven.
TEST_F(BestOnPanelsTest, TheGhostIsTheCarAndPaintTheBestWasSetWith) {
    StartGame();
    Do("setpref int MODE 0");
    Do("setpref int CC 2");
    session->engine().LoadScene("Gameplay");
    Do("frames 2");
    ASSERT_NE(JeepSetUp::Instance.get(), nullptr);
    GameObject* jeep = &JeepSetUp::Instance->gameObject();
    const MeshRenderer* jeepBody = jeep->FindChild("Body")->GetComponent<MeshRenderer>();
    const std::uint32_t paint = PackLook(jeepBody->materials[0]->color);
    Do("place Mission_Pickers[0]/CheckPointStartF");
    Do("frames 3");
    Do("click Yes");
    Do("advance 4.7");
    Do("advance 1");
    ThroughTheGates();
    const auto path = dataDir / "ghost-cp-0-1.ghost";
    std::optional<Ghost> saved = LoadGhostFile(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->car, 2);
    EXPECT_EQ(saved->look, paint);
    EXPECT_NE(saved->look, 0u);

    // As if the best had been set with car 5 in blue: the replay shows that car.
    const std::vector<JeepSpec> fleet = FleetSpecs();
    const std::size_t bodyOf5 = BuildCarShapes(fleet[5]).paint->vertices().size();
    ASSERT_NE(bodyOf5, jeepBody->mesh->vertices().size())
        << "cars 2 and 5 must differ to tell them apart";
    saved->car = 5;
    saved->look = 0x2050E0FFu;
    ASSERT_TRUE(SaveGhostFile(path, *saved));
    Do("click CP_ReplayWin");
    Do("advance 4.7");
    EXPECT_EQ(Cmd("ghost"), Cat(saved->samples.size(), " 5"));
    GameObject* ghost = Find("Ghost");
    ASSERT_NE(ghost, nullptr);
    const GameObject* body = ghost->FindChild("Body");
    ASSERT_NE(body, nullptr);
    const MeshRenderer* r = body->GetComponent<MeshRenderer>();
    EXPECT_EQ(r->mesh->vertices().size(), bodyOf5);
    const Color c = r->materials[0]->color;
    const Color want = UnpackLook(0x2050E0FFu);
    EXPECT_NEAR(c.r, want.r, 1e-3f);
    EXPECT_NEAR(c.g, want.g, 1e-3f);
    EXPECT_NEAR(c.b, want.b, 1e-3f);
    EXPECT_LT(c.a, 1.0f) << "see-through";
    int wheels = 0;
    for (const char* w : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"})
        wheels += ghost->FindChild(w) ? 1 : 0;
    EXPECT_EQ(wheels, 4);
    EXPECT_EQ(ghost->GetComponentsInChildren<Collider>(true).size(), 0u);
    EXPECT_EQ(Find("GhostModel"), nullptr) << "the car built to copy from is gone";
    EXPECT_EQ(session->engine().activeScene()->FindComponents<JeepSetUp>(true).size(), 1u);

    // A car index the garage does not have: one logged error, and the ghost still drives
    // as the jeep being driven.
    ThroughTheGates();
    saved->car = 99;
    ASSERT_TRUE(SaveGhostFile(path, *saved));
    Do("click CP_ReplayWin");
    Log::ClearCaptured();
    Do("advance 4.7");
    EXPECT_EQ(Log::ErrorCount(), 1u);
    ASSERT_NE(Find("Ghost"), nullptr);
    EXPECT_EQ(Find("Ghost")->FindChild("Body")->GetComponent<MeshRenderer>()->mesh, jeepBody->mesh);
}

TEST_F(BestOnPanelsTest, ConsoleRefusesBadArguments) {
    EnterGameplay(0);
    for (const char* bad : {"best", "best lap 0 1", "best time 4 1", "best time 0 0",
                            "best time x 1", "best time 0 1 2"}) {
        ConsoleReply reply = console->Run(bad);
        EXPECT_TRUE(reply.failed()) << bad;
    }
    Prefs::SetInt(BestTimeKey(RunKind::TimeTrial, 2, 4), 51'250);
    EXPECT_EQ(Cmd("best time 2 5"), "51250");
}

}  // namespace
}  // namespace rb
