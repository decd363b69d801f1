// Checkpoint runs and time trials on a small world: the offer, the countdown, the
// gates, the win booking, the clock and its expiry, and the level index at the end
// of the tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/manager/mission_fixture.h"
#include "gameplay/missions/check_point_start_f.h"
#include "gameplay/missions/cp_count.h"
#include "gameplay/missions/next_triggeron.h"
#include "gameplay/missions/time_count_down.h"
#include "gameplay/missions/time_point_start_f.h"
#include "gameplay/spawn/jeep_set_up.h"
#include "platform/ui/ui_rect.h"

namespace rb {
namespace {

using test::MissionFixture;

// Plays both kinds of run from start to finish in a small built world, driving by placing the jeep
// inside trigger boxes instead of steering it. Start builds the starters, start points, course
// templates and heads-up groups. Enter then raises an offer, Accept presses its yes button, and
// the countdown has to run out before Pass takes the gates in order. Results are read back from
// shared widgets, the preferences and the manager's panels. Counters left in the preferences pick
// the level, so a test that wants a later level stores its counter before it calls Start.
constexpr int kLevels = 6;

// Level i: gates along +X at z = 100 + 10 i, the first shown, the end gate tagged.
Template Course(int level, const char* endTag) {
    // Builds one course under its own root. The level sets only the row: level 4 puts its gates at
    // z = 140, with CP1 at x = 40, CP2 at 80 and the end gate at 120.
    return {"Course" + std::to_string(level), [level, endTag](GameObject& root) {
                Scene& s = root.scene();
                GameObject* next = nullptr;
                const char* names[] = {"EndGate", "CP2", "CP1"};
                // The gates are made last to first, so each can be linked to the one after it,
                // which already exists. The end gate keeps a null Next_Cp.
                for (int i = 0; i < 3; ++i) {
                    GameObject* gate = s.CreateObject(names[i], &root);
                    // The end tag is what tells the two kinds of course apart: "EndCp" for a
                    // checkpoint run, "EndTm" for a time trial.
                    gate->tag = i == 0 ? endTag : "CP";
                    gate->AddComponent<BoxCollider>(Vec3(6, 4, 2))->SetTrigger(true);
                    gate->transform().SetPosition({40.0f * (3 - i), 1, 100.0f + 10 * level});
                    gate->AddComponent<NextTriggeron>()->Next_Cp = next;
                    // Only CP1 starts out shown; the others wait until the gate before them is
                    // passed.
                    gate->SetActive(i == 2);
                    next = gate;
                }
            }};
}

// The pointers below are filled in by Start and belong to the world it built, so they are of no
// use before it, and a second Start replaces them.
class MissionsTest : public MissionFixture {
  protected:
    CheckPointStartF* cpStart = nullptr;
    TimePointStartF* tmStart = nullptr;
    ui::Text* countdown = nullptr;
    ui::Text* statement = nullptr;
    ui::Text* reward = nullptr;
    ui::Text* cpCounterText = nullptr;
    ui::Text* cpClockText = nullptr;
    ui::Text* tmClockText = nullptr;
    GameObject* info = nullptr;
    std::vector<GameObject*> cpStarts, tmStarts;

    void Start(int mode) {
        Prefs::SetInt("MODE", mode);
        // A test may call Start twice. Without clearing, the indexed loop below would hand the new
        // starters the start points of the earlier world.
        cpStarts.clear();
        tmStarts.clear();
        Build([this] {
            countdown = Widget<ui::Text>("CountDownText", nullptr, false);
            statement = Widget<ui::Text>("Statment");
            reward = Widget<ui::Text>("Reward");
            info = Obj("Info_Panel", nullptr, false);
            auto* yes = Widget<ui::Button>("Yes", info);
            GameObject* iconObject = Obj("Icon", info);
            iconObject->AddComponent<ui::UiRect>();
            auto* icon = iconObject->AddComponent<ui::Image>();

            // The two starters stand 40 apart along z, under the group that is hidden once a run
            // is released.
            GameObject* cpTrigger = TriggerBox("CheckPointStartF", {0, 1, 0}, gm->_MP_.get());
            cpStart = cpTrigger->AddComponent<CheckPointStartF>();
            GameObject* tmTrigger = TriggerBox("TimePointStartF", {0, 1, 40}, gm->_MP_.get());
            tmStart = tmTrigger->AddComponent<TimePointStartF>();
            for (int i = 0; i < kLevels; ++i) {
                cpStarts.push_back(Obj("StartPos" + std::to_string(i)));
                cpStarts.back()->transform().SetPosition({-100, 0.6f, 10.0f * i});
                tmStarts.push_back(Obj("TimeStart" + std::to_string(i)));
                tmStarts.back()->transform().SetPosition({-150, 0.6f, 10.0f * i});
            }
            // Both starters share one panel, one yes button and one set of texts, so an offer that
            // failed to withdraw its listener would show up in the other's button count.
            cpStart->LevelParent = tmStart->LevelParent = gm->LevelParent;
            cpStart->Yes = tmStart->Yes = yes;
            cpStart->Info_Panel = tmStart->Info_Panel = info;
            cpStart->CountDownText = tmStart->CountDownText = countdown;
            cpStart->Statment = tmStart->Statment = statement;
            cpStart->Reward = tmStart->Reward = reward;
            cpStart->Icon = tmStart->Icon = icon;
            // The texture names are crossed: the checkpoint offer shows TimeImage and the time
            // trial offer shows CheckPoint. Different sizes keep the two distinct.
            cpStart->TimeImage = Texture2D::Create(64, 32);
            tmStart->CheckPoint = Texture2D::Create(48, 48);
            for (int i = 0; i < kLevels; ++i) {
                cpStart->StartPos.push_back(cpStarts[i]);
                tmStart->StartPos.push_back(tmStarts[i]);
                cpStart->levelPrefabs.push_back(Course(i, "EndCp"));
                tmStart->levelPrefabs.push_back(Course(i, "EndTm"));
            }
            // One entry per level, kLevels in each table. The values differ so that a test can
            // tell which index was read: a checkpoint counter of 4 shows "0/7". Each course still
            // has just three gates, whatever its number here says.
            gm->checkpointlevels.CP_Num = {3, 4, 5, 6, 7, 8};
            gm->checkpointlevels.CP_Time = {30, 40, 50, 60, 70, 80};
            gm->timelevels.Time_Num = {3, 9, 9, 9, 9, 9};
            gm->timelevels.Time_Time = {20, 25, 30, 35, 40, 45};
            // Kind 0 wires the checkpoint group and kind 1 the time trial group, each with its own
            // counter and clock. The clock's text is handed back through the pointer in the tuple.
            for (auto [hud, clockText, kind] :
                 {std::tuple{gm->checkpointlevels.CP_Item.get(), &cpClockText, 0},
                  std::tuple{gm->timelevels.Time_Item.get(), &tmClockText, 1}}) {
                auto* counter = hud->AddComponent<CP_Count>();
                counter->level = static_cast<CP_Count::LevelType>(kind);
                counter->TEX = Widget<ui::Text>("CounterText", hud);
                if (kind == 0) cpCounterText = counter->TEX.get();
                auto* clock = hud->AddComponent<TimeCountDown>();
                clock->level = static_cast<TimeCountDown::LevelType>(kind);
                clock->_text = Widget<ui::Text>("ClockText", hud);
                *clockText = clock->_text.get();
            }
        });
        Step();
        ASSERT_NE(Jeep(), nullptr);
        // The jeep is moved off the starters and a frame is run, so that a later Enter is a fresh
        // entry into a trigger.
        PlaceJeepAway();
        Step();
    }
    void Enter(GameObject* trigger) {
        // Trigger centres are at y = 1, so the jeep lands at 0.6, the same height as the start
        // points.
        PlaceJeep(trigger->transform().position() + Vec3(0, -0.4f, 0));
        Step(2);
    }
    void Accept() {
        ASSERT_TRUE(info->activeInHierarchy());
        // Exactly one listener means one offer is waiting. A failed assertion here leaves only
        // this helper, and the calling test goes on.
        ASSERT_TRUE(cpStart->Yes->onClick.listenerCount() == 1);
        cpStart->Yes->onClick.Invoke();
    }
    // Steps until "GO!" shows the heads-up group (each wait may end a frame late).
    void UntilGo(GameObject* hud) {
        // The limit of 300 frames, five seconds at 60 a second, ends the wait if the countdown
        // never finishes.
        for (int i = 0; i < 300 && !hud->activeInHierarchy(); ++i) Step();
        ASSERT_TRUE(hud->activeInHierarchy());
    }
    GameObject* Gate(const std::string& name) {
        // Takes the newest course under the parent. Call it only after an offer was accepted, as
        // with no child the index is out of range. Hidden gates are found too.
        GameObject* course = gm->LevelParent->child(gm->LevelParent->childCount() - 1);
        return course->FindChild(name);
    }
    void Pass(const std::string& gate) {
        GameObject* g = Gate(gate);
        // Checked first because Gate also returns hidden gates, and entering one of those would
        // prove nothing about the order.
        ASSERT_TRUE(g->activeInHierarchy()) << gate;
        Enter(g);
    }
};

TEST_F(MissionsTest, TheOfferNamesTheNextLevelAndLeavingWithdrawsIt) {
    Prefs::SetInt("CpForrest", 4);
    Start(0);
    Enter(&cpStart->gameObject());
    // The counter holds levels won, from 0, so 4 won offers level 5.
    EXPECT_EQ(statement->text, "CHECK POINT LEVEL #5");
    EXPECT_EQ(reward->text, "3500");
    EXPECT_TRUE(info->activeInHierarchy());
    EXPECT_EQ(cpStart->Icon->texture, cpStart->TimeImage);
    // The offer slows the jeep with drag, and leaving has to put it back to 0 as well as drop the
    // yes button's listener.
    EXPECT_FLOAT_EQ(JeepRb()->drag(), 2);
    PlaceJeepAway();
    Step(2);
    EXPECT_FALSE(info->activeInHierarchy());
    EXPECT_FLOAT_EQ(JeepRb()->drag(), 0);
    EXPECT_EQ(cpStart->Yes->onClick.listenerCount(), 0u);
}

TEST_F(MissionsTest, AcceptPlacesTheJeepCreatesTheCourseAndCountsDown) {
    Prefs::SetInt("CpForrest", 4);
    Start(0);
    Enter(&cpStart->gameObject());
    Accept();
    EXPECT_TRUE(JeepRb()->isKinematic());
    EXPECT_LT(glm::distance(Jeep()->transform().position(), cpStarts[4]->transform().position()),
              0.01f);
    ASSERT_EQ(gm->LevelParent->childCount(), 1u);
    EXPECT_EQ(gm->LevelParent->child(0)->name, "Course4");
    EXPECT_TRUE(countdown->gameObject().activeInHierarchy());
    EXPECT_EQ(countdown->text, "");

    // Half a second into each second: the label of that second.
    const char* labels[] = {"03", "02", "01"};
    // The samples fall at 1.5, 2.5 and 3.5 s. The text stays empty through the first second.
    Seconds(0.5f);
    for (const char* label : labels) {
        Seconds(1);
        EXPECT_EQ(countdown->text, label);
        EXPECT_FALSE(gm->checkpointlevels.CP_Item->activeInHierarchy());
    }
    // At 4.2 s the label already reads "GO!" but its object is hidden, and the heads-up group is
    // out while the jeep is still held. The start points go only with the release, between 4.4 and
    // 4.7 s.
    Seconds(0.7f);  // 4.2 s
    EXPECT_EQ(countdown->text, "GO!");
    EXPECT_FALSE(countdown->gameObject().activeInHierarchy());
    EXPECT_TRUE(gm->checkpointlevels.CP_Item->activeInHierarchy());
    EXPECT_TRUE(JeepRb()->isKinematic());
    EXPECT_TRUE(Active(gm->_MP_));
    Seconds(0.2f);
    EXPECT_TRUE(JeepRb()->isKinematic()) << "held for half a second after GO!";
    Seconds(0.3f);  // 4.7 s
    EXPECT_FALSE(JeepRb()->isKinematic());
    EXPECT_TRUE(JeepSetUp::Instance->Cp_level);
    EXPECT_FALSE(Active(gm->_MP_));
    EXPECT_EQ(cpCounterText->text, "0/7");
}

TEST_F(MissionsTest, GatesInTurnWinTheCheckpointRunInTheSnow) {
    Prefs::SetInt("Coin", 10);
    Start(2);
    Enter(&cpStart->gameObject());
    Accept();
    Seconds(4.7f);
    EXPECT_EQ(cpCounterText->text, "0/3");
    EXPECT_FALSE(Gate("CP2")->activeSelf());
    Pass("CP1");
    EXPECT_TRUE(Log::Contains("LEVEL CP"));
    EXPECT_EQ(cpCounterText->text, "1/3");
    EXPECT_FALSE(Gate("CP1")->activeSelf());
    Pass("CP2");
    EXPECT_EQ(cpCounterText->text, "2/3");
    // Taken just before the end gate, so that only an ad shown by the win is counted.
    const int adsBefore = ads.shown;
    Pass("EndGate");
    EXPECT_TRUE(Log::Contains("LEVEL COMPLETE CP"));
    EXPECT_EQ(Prefs::GetInt("Coin"), 10 + 3500);
    EXPECT_EQ(coins->text, "3510");
    EXPECT_EQ(Prefs::GetInt("CpSnow"), 1);
    // Guards against the win being booked to another environment or to the other kind of run.
    for (const char* other : {"CpForrest", "CpSand", "CpStunt", "TimeSnow"})
        EXPECT_EQ(Prefs::GetInt(other), 0) << other;
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(AudioListener::pause);
    EXPECT_TRUE(Active(gm->checkpointlevels.CpWinPanel));
    EXPECT_FALSE(Active(gm->checkpointlevels.CP_Item));
    EXPECT_EQ(ads.shown, adsBefore + 1);
    for (int i = 0; i < 120; ++i) h->engine().RunFrame(1.0f / 60);
    EXPECT_EQ(Time::timeScale(), 0) << "the win panel holds time until a button";
    gm->CP_Next();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(AudioListener::pause);
}

TEST_F(MissionsTest, CheckpointClockShowsTwoDecimalsAndExpiresIntoTheFailPanel) {
    Prefs::SetInt("CpForrest", 2);  // every checkpoint run has the first level's time
    Start(0);
    Enter(&cpStart->gameObject());
    Accept();
    UntilGo(gm->checkpointlevels.CP_Item.get());
    EXPECT_EQ(cpClockText->text, "") << "not counted yet";
    Step();
    // One frame of 1/60 s takes 30 to 29.983. Level 3's own entry would have started the clock at
    // 50.
    EXPECT_EQ(cpClockText->text, "29.98");
    gm->Pause();
    for (int i = 0; i < 60; ++i) h->engine().RunFrame(1.0f / 60);
    EXPECT_EQ(cpClockText->text, "29.98");
    gm->Resume();
    // This leaves about 0.02 s on the clock, so the next 0.06 s carries it past zero.
    Seconds(29.96f);
    EXPECT_FALSE(Active(gm->checkpointlevels.CpFailPanel));
    Seconds(0.06f);
    EXPECT_TRUE(Active(gm->checkpointlevels.CpFailPanel));
    EXPECT_TRUE(Log::Contains("Countdown Ended CP!"));
    // Unlike a win, running out of time leaves the time scale at 1; only the sound is paused.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(AudioListener::pause);
    EXPECT_TRUE(Active(gm->_MP_));
    EXPECT_FALSE(Active(gm->checkpointlevels.CP_Item));
    EXPECT_EQ(Prefs::GetInt("CpForrest"), 2);
    EXPECT_EQ(gm->LevelParent->childCount(), 1u) << "the course stays until a handler";

    gm->CP_Replay_Fail();
    Step();
    // One child after the replay means the old course was replaced, not joined by a second one.
    ASSERT_EQ(gm->LevelParent->childCount(), 1u);
    EXPECT_EQ(gm->LevelParent->child(0)->name, "Course2");
    EXPECT_FALSE(JeepRb()->isKinematic()) << "a replay does not hold the jeep";
}

TEST_F(MissionsTest, TimeTrialClockUsesItsLevelAndTheStuntEnvironmentAlwaysRunsLevelOne) {
    struct Case {
        int mode;
        int won;
        const char* statement;
        const char* course;
        const char* clock;
    };
    // In the second case five levels are won, which would otherwise offer level 6 and 45 s; the
    // trial still gives level 1 and its 20 s.
    const Case cases[] = {{1, 1, "Time Mission LEVEL #2", "Course1", "24.98"},
                          {3, 5, "Time Mission LEVEL #1", "Course0", "19.98"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The earlier world and its preferences are dropped before the next case, so no counter
        // carries over. Both counters then get the same value, leaving the mode to decide which
        // one matters.
        h = nullptr;
        Prefs::Use(nullptr);
        Prefs::SetInt("TimeSand", c.won);
        Prefs::SetInt("StuntJeep", c.won);
        Start(c.mode);
        Enter(&tmStart->gameObject());
        EXPECT_EQ(statement->text, c.statement);
        EXPECT_EQ(reward->text, "4000");
        EXPECT_EQ(tmStart->Icon->texture, tmStart->CheckPoint);
        tmStart->Yes->onClick.Invoke();
        EXPECT_EQ(gm->LevelParent->child(0)->name, c.course);
        UntilGo(gm->timelevels.Time_Item.get());
        Step();
        EXPECT_EQ(tmClockText->text, c.clock);
        // Long enough to outlast the half second the jeep is held after "GO!".
        Seconds(0.6f);
        EXPECT_TRUE(JeepSetUp::Instance->time_level);
    }
}

TEST_F(MissionsTest, TimeTrialWonInTheStuntEnvironmentCountsAStuntLevel) {
    Start(3);
    Enter(&tmStart->gameObject());
    tmStart->Yes->onClick.Invoke();
    Seconds(4.7f);
    Pass("CP1");
    Pass("CP2");
    Pass("EndGate");
    // The win goes to the stunt counter, although the trial itself stays on its first level there.
    EXPECT_EQ(Prefs::GetInt("StuntJeep"), 1);
    EXPECT_EQ(Prefs::GetInt("Coin"), 4000);
    for (const char* other : {"TimeForrest", "TimeSand", "TimeSnow", "CpStunt"})
        EXPECT_EQ(Prefs::GetInt(other), 0) << other;
    EXPECT_TRUE(Active(gm->timelevels.TimeWinPanel));
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(MissionsTest, ACounterPastTheLastLevelKeepsOfferingTheLastLevel) {
    // A counter of 9 with six levels is held to the last index, 5: the offer reads #6, the course
    // is Course5 and the gate count is 8.
    Prefs::SetInt("CpForrest", kLevels + 3);
    Start(0);
    Enter(&cpStart->gameObject());
    EXPECT_EQ(statement->text, "CHECK POINT LEVEL #" + std::to_string(kLevels));
    Accept();
    EXPECT_EQ(gm->LevelParent->child(0)->name, "Course" + std::to_string(kLevels - 1));
    Seconds(4.7f);
    EXPECT_EQ(cpCounterText->text, "0/8");
}

TEST_F(MissionsTest, CheckpointNextNeverRespawnsAtTheLevelStart) {
    Start(0);
    // Six runs take the counter through each level once. From the second on, the gate table asks
    // for more than the three gates driven, so it is the end gate that wins the run, not the
    // count.
    for (int run = 0; run < 6; ++run) {
        Enter(&cpStart->gameObject());
        Accept();
        Seconds(4.7f);
        Pass("CP1");
        Pass("CP2");
        Pass("EndGate");
        gm->CP_Next();
        Step();
        const Vec3 p = Jeep()->transform().position();
        // Checked against each start point, not just the one for the level played.
        for (GameObject* s : cpStarts) EXPECT_GT(glm::distance(p, s->transform().position()), 1);
        EXPECT_EQ(gm->LevelParent->childCount(), 0u);
    }
    EXPECT_EQ(Prefs::GetInt("CpForrest"), 6);
}

}  // namespace
}  // namespace rb
