// Stunt missions on a small world: the offer and its limit, the stunt look, the
// finish zone's five seconds, the fail zone, barriers and the black cover.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gameplay/manager/mission_fixture.h"
#include "gameplay/stunt/black_screen.h"
#include "gameplay/stunt/for_barrier.h"
#include "gameplay/stunt/level_fail_st.h"
#include "gameplay/stunt/level_kelo_st.h"
#include "gameplay/stunt/stunt_missions.h"

namespace rb {
namespace {

using test::MissionFixture;

// Puts a whole stunt course into one small world: the offer's trigger box, ten hidden levels and,
// under the first of them, a finish zone, a fail zone and a barrier. The tests drive by
// teleporting: Enter drops the jeep on a trigger and steps the world so that the component there
// can react. The pointers are borrowed from the scene and are null, or the list empty, until Start
// has run.
class StuntTest : public MissionFixture {
  protected:
    StuntMissions* starter = nullptr;
    GameObject* info = nullptr;
    ui::Text* statement = nullptr;
    std::vector<GameObject*> levels;
    LevelKeloST* finish = nullptr;
    GameObject* failZone = nullptr;
    GameObject* barrier = nullptr;

    // A test that needs a stored value such as "StuntJeep" sets it before this call, because the
    // starter reads its level when its object comes up.
    void Start() {
        levels.clear();
        Build([this] {
            GameObject* trigger = TriggerBox("StuntMissions", {0, 1, 0}, gm->_MP_.get());
            starter = trigger->AddComponent<StuntMissions>();
            info = Obj("Info_Panel", nullptr, false);
            starter->Info_Panel = info;
            starter->Yes = Widget<ui::Button>("Yes", info);
            starter->Statment = statement = Widget<ui::Text>("Statment");
            starter->Reward = Widget<ui::Text>("Reward");
            starter->CountDownText = Widget<ui::Text>("CountDownText", nullptr, false);
            starter->StartPos = Obj("StartPos");
            starter->StartPos->transform().SetPosition({0, 0.6f, -60});
            for (int i = 0; i < 10; ++i) {
                // The same object goes to the starter and to the manager, so whichever of them
                // switches a level on, the test sees it through levels. levels[0] is the one
                // offered as #1.
                levels.push_back(Obj("Stunt" + std::to_string(i), gm->Stunts.get(), false));
                starter->levelPrefabs.push_back(levels.back());
                gm->StuntsLevel.push_back(levels.back());
            }
            // The zones and the barrier hang under levels[0], which starts hidden, so a test has
            // to activate it before they can be entered.
            GameObject* zone = TriggerBox("Finish", {60, 1, 60}, levels[0]);
            finish = zone->AddComponent<LevelKeloST>();
            finish->FillBar = Obj("FillBar", nullptr, false);
            finish->Tick = Obj("Tick", nullptr, false);
            finish->Stop = Obj("Stop", nullptr, false);
            failZone = TriggerBox("Fail", {-60, 1, 60}, levels[0]);
            failZone->AddComponent<LevelFailST>();
            barrier = Obj("Barrier", levels[0]);
            barrier->transform().SetPosition({0, 1, 120});
            TriggerBox("BarrierTrigger", {0, 1, 120}, barrier)->AddComponent<ForBarrier>();
            gm->BlackSplash->AddComponent<BlackScreen>();
        });
        Step();
        // With the jeep clear of the triggers, the first Enter of a test is a real entry.
        PlaceJeepAway();
        Step();
    }
    void Enter(const GameObject* o) {
        PlaceJeep(o->transform().position() + Vec3(0, -0.4f, 0));
        Step(2);
    }
};

TEST_F(StuntTest, TheOfferNamesTheNextStuntAndAcceptSwitchesToTheStuntLook) {
    Prefs::SetInt("StuntJeep", 3);
    Start();
    Enter(&starter->gameObject());
    EXPECT_EQ(statement->text, "Stunt Mission LEVEL #4");
    // What winning level 4 pays: the entry of the counter after the win.
    EXPECT_EQ(starter->Reward->text, std::to_string(gm->Stuntlevels.Stunt_Reward[4]));
    EXPECT_FLOAT_EQ(JeepRb()->drag(), 2);
    starter->Yes->onClick.Invoke();
    // Three stored wins offer level 4, which is levels[3]: the counter doubles as the index of the
    // level to play.
    EXPECT_TRUE(levels[3]->activeInHierarchy());
    EXPECT_FALSE(levels[2]->activeInHierarchy());
    RenderSettings& look = RenderSettings::Of(h->scene());
    EXPECT_EQ(look.skybox, gm->Skybox2);
    EXPECT_TRUE(look.fog);
    EXPECT_EQ(look.customReflection, spawn->cubemap[4]);
    // The jeep is held during the countdown and must be free again 4.8 s later.
    EXPECT_TRUE(JeepRb()->isKinematic());
    Seconds(4.8f);
    EXPECT_FALSE(JeepRb()->isKinematic());
    EXPECT_FALSE(Active(gm->_MP_));
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(StuntTest, NoStuntIsOfferedOnceTenAreWon) {
    // Ten equals the number of levels, so as an index it would point one past levels[9].
    Prefs::SetInt("StuntJeep", 10);
    Start();
    Enter(&starter->gameObject());
    EXPECT_FALSE(info->activeInHierarchy());
    EXPECT_EQ(starter->Yes->onClick.listenerCount(), 0u);
}

TEST_F(StuntTest, TheFinishZoneWinsAfterFiveSecondsWithoutABreak) {
    Start();
    levels[0]->SetActive(true);
    Step();
    const int adsBefore = ads.shown;
    Enter(&finish->gameObject());
    EXPECT_TRUE(Active(finish->FillBar));
    EXPECT_TRUE(Active(finish->Stop));
    // The signs change before the win: at about 4.55 s the tick has replaced the stop sign and the
    // bar, while the panel is still to come.
    Seconds(4.55f);
    EXPECT_TRUE(Active(finish->Tick));
    EXPECT_FALSE(Active(finish->Stop));
    EXPECT_FALSE(Active(finish->FillBar));
    Seconds(0.35f);  // 4.9 s in the zone, then out
    PlaceJeepAway();
    Step();
    EXPECT_FALSE(Active(finish->Tick));
    EXPECT_TRUE(Active(finish->Stop));
    // 4.9 + 2 s is well past the fifth second of the first entry, so a countdown still running
    // after the exit would show its panel here.
    Seconds(2);
    EXPECT_FALSE(Active(gm->Stuntlevels.StWinPanel));
    EXPECT_EQ(ads.shown, adsBefore);

    Enter(&finish->gameObject());
    Seconds(5.1f);
    EXPECT_TRUE(Active(gm->Stuntlevels.StWinPanel));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_GT(ads.shown, adsBefore);
    EXPECT_EQ(Prefs::GetInt("StuntJeep"), 0) << "booked only by next";
}

// A jeep left standing in the zone after its win is not won again and again: one win
// panel and one interstitial per entry, however long it stays.
TEST_F(StuntTest, TheFinishZoneCompletesOncePerEntry) {
    Start();
    levels[0]->SetActive(true);
    Step();
    const int adsBefore = ads.shown;
    Enter(&finish->gameObject());
    Seconds(5.1f);
    ASSERT_TRUE(Active(gm->Stuntlevels.StWinPanel));
    EXPECT_EQ(ads.shown, adsBefore + 1);
    // 5.1 + 17 s holds four full five-second spans, so a zone that restarted by itself would have
    // shown three more ads by now.
    Seconds(17);
    EXPECT_EQ(ads.shown, adsBefore + 1) << "22 s in the zone, one completion";
    EXPECT_TRUE(Active(finish->Tick));

    // Out and back in: a new entry, a new five seconds, one more completion.
    gm->Stuntlevels.StWinPanel->SetActive(false);
    PlaceJeepAway();
    Step();
    Enter(&finish->gameObject());
    // 4.8 s and then 0.3 s bracket the five-second mark; time carried over from the first stay
    // would bring the panel too early.
    Seconds(4.8f);
    EXPECT_FALSE(Active(gm->Stuntlevels.StWinPanel));
    Seconds(0.3f);
    EXPECT_TRUE(Active(gm->Stuntlevels.StWinPanel));
    Seconds(10);
    EXPECT_EQ(ads.shown, adsBefore + 2);
}

// Each stunt level's offer names the coins its win pays when NEXT books it.
TEST_F(StuntTest, EachStuntLevelPaysWhatItsOfferSays) {
    Start();
    for (int level = 0; level < 10; ++level) {
        SCOPED_TRACE(level);
        // The start points shown again, as after the last win: the starter reads its level.
        gm->_MP_->SetActive(false);
        gm->_MP_->SetActive(true);
        Enter(&starter->gameObject());
        ASSERT_EQ(statement->text, Cat("Stunt Mission LEVEL #", level + 1));
        const int before = Prefs::GetInt("Coin");
        // Coins add up over the rounds, so the pay is measured as a difference across this call.
        // It also moves the counter on, which the next round's ASSERT relies on.
        gm->ST_Next();
        EXPECT_EQ(std::to_string(Prefs::GetInt("Coin") - before), starter->Reward->text);
        PlaceJeepAway();
        Step();
    }
    EXPECT_EQ(Log::ErrorCount(), 0u);
}

TEST_F(StuntTest, AFailZoneShowsTheFailPanelAndTimeRunsOn) {
    Start();
    levels[0]->SetActive(true);
    Enter(failZone);
    EXPECT_TRUE(Active(gm->Stuntlevels.StFailPanel));
    EXPECT_EQ(Time::timeScale(), 1);
    gm->SP_Replay_Fail();
    EXPECT_FALSE(Active(gm->Stuntlevels.StFailPanel));
    // No step runs after the replay call, so the jeep must already be at StartPos when it returns.
    EXPECT_LT(
        glm::distance(Jeep()->transform().position(), starter->StartPos->transform().position()),
        0.01f);
}

TEST_F(StuntTest, ABarrierHitTwiceHasTurned140Degrees) {
    Start();
    levels[0]->SetActive(true);
    GameObject* trigger = barrier->child(0);
    Enter(trigger);
    // The second hit needs an exit first; a jeep that stays inside makes no new entry.
    PlaceJeepAway();
    Step(2);
    Enter(trigger);
    const Quat expected = AngleAxis(140, Vec3(0, 0, 1));
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two: a barrier turned by only 70 degrees
    // would give cos 35 = 0.82, while the tolerance lets through about 1.6 degrees.
    EXPECT_NEAR(std::abs(glm::dot(barrier->transform().localRotation(), expected)), 1, 1e-4);
}

TEST_F(StuntTest, TheBlackCoverHidesItselfASecondLater) {
    Start();
    gm->CP_Next();
    EXPECT_TRUE(Active(gm->BlackSplash));
    // The checks at 0.9 s and 1.1 s bracket the one-second life of the cover.
    Seconds(0.9f);
    EXPECT_TRUE(Active(gm->BlackSplash));
    Seconds(0.2f);
    EXPECT_FALSE(Active(gm->BlackSplash));
}

}  // namespace
}  // namespace rb
