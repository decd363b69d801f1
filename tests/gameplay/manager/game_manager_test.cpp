// GameManager on a small world: booking of wins per environment, the stunt payment
// on next, the one-time gift of Home, the boost timer, the fuel gauge, the pause
// panel, the interstitial timer and the way back to free roam.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "gameplay/manager/mission_fixture.h"

namespace rb {
namespace {

using test::MissionFixture;

// Two groups of four, checkpoint keys and time-trial keys, each in the order of MODE 0 to 3.
// StuntJeep closes the second group and is also the counter that ST_Next raises.
const char* const kCounters[] = {"CpForrest",   "CpSand",   "CpSnow",   "CpStunt",
                                 "TimeForrest", "TimeSand", "TimeSnow", "StuntJeep"};

// Takes all eight counters at once, so comparing two snapshots also catches a win booked under a
// second, wrong key.
std::map<std::string, int> Counters() {
    std::map<std::string, int> out;
    for (const char* k : kCounters) out[k] = Prefs::GetInt(k);
    return out;
}

class GameManagerTest : public MissionFixture {
  protected:
    // The base class switches the preference store, so the coins can only be written after it has
    // run.
    void SetUp() override {
        MissionFixture::SetUp();
        Prefs::SetInt("Coin", 100);
    }
    // The single step gives Car_Spown its frame to spawn the jeep. Preferences the first frame
    // should see have to be written before this call.
    void Start() {
        Build();
        Step();
        ASSERT_EQ(GameManager::Instance.get(), gm);
        ASSERT_NE(Jeep(), nullptr);
    }
    bool BoostPressed() {
        return gm->nosModule->gameObject().GetComponent<MobileInputButton>()->pressed;
    }
};

TEST_F(GameManagerTest, FirstFrameShowsTheBalanceAndTheOpenMapSky) {
    Start();
    EXPECT_EQ(coins->text, "100");
    EXPECT_EQ(RenderSettings::Of(h->scene()).skybox, gm->Skybox1);
}

// The cases run on in one world and add up, so each is measured against the state just before it:
// 100 coins become 3600 after the first case and 30100 after the eight that pay. MODE 4 and -1 lie
// just outside the environments and must change nothing.
TEST_F(GameManagerTest, AWinAdvancesOnlyTheKeyOfItsEnvironmentAndPaysOnce) {
    struct Case {
        int mode;
        bool timeTrial;
        const char* key;  // null: nothing counted, nothing paid
        int paid;
    };
    const Case cases[] = {
        {0, false, "CpForrest", 3500}, {1, false, "CpSand", 3500},     {2, false, "CpSnow", 3500},
        {3, false, "CpStunt", 3500},   {0, true, "TimeForrest", 4000}, {1, true, "TimeSand", 4000},
        {2, true, "TimeSnow", 4000},   {3, true, "StuntJeep", 4000},   {4, false, nullptr, 0},
        {-1, true, nullptr, 0},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "MODE " << c.mode << (c.timeTrial ? " time" : " cp"));
        // Changed while the world is running, so the cases hold only if the checks read MODE when
        // they are called.
        Prefs::SetInt("MODE", c.mode);
        std::map<std::string, int> expected = Counters();
        // The guard matters: a std::string key must not be made from a null pointer.
        if (c.key) expected[c.key] += 1;
        const int before = Prefs::GetInt("Coin");
        c.timeTrial ? gm->Check_Time() : gm->Check();
        EXPECT_EQ(Counters(), expected);
        EXPECT_EQ(Prefs::GetInt("Coin"), before + c.paid);
        EXPECT_EQ(coins->text, std::to_string(Prefs::GetInt("Coin")));
    }
}

// ST_Next raises StuntJeep from 0 to 1 before it looks up the payment, so it pays Stunt_Reward[1],
// which is 1000. Looking it up first would give entry 0 and pay nothing.
TEST_F(GameManagerTest, StuntNextPaysTheEntryAfterTheWinAndReplayPaysNothing) {
    Start();
    gm->Stuntlevels.StWinPanel->SetActive(true);
    gm->ST_ReplayWin();
    EXPECT_EQ(Prefs::GetInt("StuntJeep"), 0);
    EXPECT_EQ(Prefs::GetInt("Coin"), 100);

    // Opened again so that the check below shows ST_Next itself closing the panel.
    gm->Stuntlevels.StWinPanel->SetActive(true);
    gm->ST_Next();
    EXPECT_EQ(Prefs::GetInt("StuntJeep"), 1);
    EXPECT_EQ(Prefs::GetInt("Coin"), 100 + 1000);
    EXPECT_EQ(coins->text, "1100");
    EXPECT_FALSE(Active(gm->Stuntlevels.StWinPanel));
    RenderSettings& look = RenderSettings::Of(h->scene());
    EXPECT_EQ(look.skybox, gm->Skybox1);
    EXPECT_EQ(look.customReflection, spawn->cubemap[3]);
    EXPECT_FALSE(look.fog);
    EXPECT_TRUE(Active(spawn->Env[4]));
    EXPECT_FALSE(Active(gm->Stunts));
}

// The table ends at index 10. ST_Next raises the counter from 10 to 11, finds no entry there, logs
// an error and leaves the 100 coins alone.
TEST_F(GameManagerTest, AStuntCounterPastTheRewardTableIsCountedButPaysNothing) {
    Prefs::SetInt("StuntJeep", 10);  // time trials in the stunt environment
    Start();
    gm->ST_Next();
    EXPECT_EQ(Prefs::GetInt("StuntJeep"), 11);
    EXPECT_EQ(Prefs::GetInt("Coin"), 100);
    // SetUp clears the captured log, so errors from an earlier test don't count here.
    EXPECT_GT(Log::ErrorCount(), 0u);
}

// Builds by hand instead of through Start, because the menu scene has to be registered before Home
// can load it. The gift is 3500, taking 100 to 3600, and CutScene records that it was given.
TEST_F(GameManagerTest, HomePaysTheGiftOnceAndLoadsTheMenu) {
    h = nullptr;
    Build();
    h->engine().RegisterScene("Mainmenu", [](Scene&) {});
    Step();
    // Home can be pressed while the game is paused, so it must set time running again before the
    // menu loads.
    Time::SetTimeScale(0);
    gm->Home();
    EXPECT_EQ(Prefs::GetInt("Coin"), 3600);
    EXPECT_EQ(Prefs::GetInt("CutScene"), 1);
    EXPECT_EQ(Time::timeScale(), 1);
    Step();
    EXPECT_EQ(h->scene().name(), "Mainmenu");
    h->engine().LoadScene("Gameplay");
    Step();
    // A second controller in a later visit pays nothing.
    GameManager later;
    // This controller belongs to no game object and has fresh fields, so only the stored CutScene
    // value can hold back a second gift.
    later.Home();
    EXPECT_EQ(Prefs::GetInt("Coin"), 3600);
}

// The boost lasts about five seconds from the latest call. The second NOS comes at 3 s, so it is
// still on 4.9 s later and off after 0.2 s more, at 5.1 s of game time.
TEST_F(GameManagerTest, ASecondBoostRestartsTheTimerAndAPauseFreezesIt) {
    Start();
    gm->NOS();
    Step();
    EXPECT_TRUE(BoostPressed());
    Seconds(3);
    gm->NOS();
    Seconds(4.9f);
    EXPECT_TRUE(BoostPressed()) << "7.9 s after the first pickup";
    Time::SetTimeScale(0);
    // 600 frames of 1/60 s make ten seconds of real time, twice the length of a boost.
    for (int i = 0; i < 600; ++i) h->engine().RunFrame(1.0f / 60);
    EXPECT_TRUE(BoostPressed()) << "a pause holds the boost";
    EXPECT_GT(gm->NosTime, 0);
    Time::SetTimeScale(1);
    Seconds(0.2f);
    EXPECT_FALSE(BoostPressed());
    EXPECT_FALSE(gm->isBoosting);
    EXPECT_EQ(gm->NosTime, 0);
}

TEST_F(GameManagerTest, ARewardedBoostShowsItsIndicatorAndLocksItsButtonUntilItEnds) {
    Start();
    // Build hangs NosFill under NosButton, so the parent carries the button that gets locked.
    ui::Button* fillButton = gm->NosFill->parent()->GetComponent<ui::Button>();
    gm->Nos_Reward();
    EXPECT_TRUE(Active(gm->NosFill));
    EXPECT_FALSE(fillButton->interactable);
    EXPECT_EQ(gm->NosCount->text, "5");
    Seconds(5.1f);
    EXPECT_FALSE(Active(gm->NosFill));
    EXPECT_TRUE(fillButton->interactable);
    // Still the 5 shown at the start: the rewarded boost was not taken out of the stock.
    EXPECT_EQ(gm->nosAmount(), 5);
}

TEST_F(GameManagerTest, FuelGaugeTurnsRedBelowTheDoublePrecisionFifth) {
    struct Case {
        float fuel;
        bool red;
        bool button;
    };
    // 0.2f widened to double is slightly more than 0.2, so it stays out of the red, while 0.19f
    // falls below. The button needs an empty tank, not just a low one.
    const Case cases[] = {
        {0.19f, true, false}, {0.2f, false, false}, {0.0f, true, true}, {30.0f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fuel);
        // Each case needs a fresh world because the red icon stays on after a refill, and 0.19
        // would colour the 0.2 case. Dropping the old world here also ends it before Build
        // constructs the next.
        h = nullptr;
        Start();
        // With no consumption the step below can't burn fuel, so the gauge must show exactly the
        // amount set.
        Jeep()->fuelModule.idleConsumption = 0;
        Jeep()->fuelModule.fullConsumption = 0;
        Jeep()->fuelModule.SetFuel(c.fuel);
        Step();
        EXPECT_FLOAT_EQ(gm->FuleSlider->value(), c.fuel);
        EXPECT_EQ(gm->FuleIcon->color == Color(1, 0, 0, 1), c.red);
        EXPECT_EQ(Active(gm->Fule_Btn), c.button);
    }
}

// Fuel lifts the tank from 0 to 3, well above the red limit, yet icon and button keep warning.
// Fuel_Reward leaves the amount at 3 and resets both.
TEST_F(GameManagerTest, AFuelPickupRefillsButOnlyAVideoClearsTheWarning) {
    Start();
    Jeep()->fuelModule.idleConsumption = 0;
    Jeep()->fuelModule.fullConsumption = 0;
    Jeep()->fuelModule.SetFuel(0);
    Step();
    gm->Fuel();
    Step();
    EXPECT_FLOAT_EQ(Jeep()->fuelModule.fuelAmount, 3);
    EXPECT_EQ(gm->FuleIcon->color, Color(1, 0, 0, 1));
    EXPECT_TRUE(Active(gm->Fule_Btn));
    gm->Fuel_Reward();
    Step();
    EXPECT_FLOAT_EQ(Jeep()->fuelModule.fuelAmount, 3);
    EXPECT_EQ(gm->FuleIcon->color, Color(1, 1, 1, 1));
    EXPECT_FALSE(Active(gm->Fule_Btn));
}

// The timer counts game time and starts over after its own advert. The one from Pause doesn't
// restart it: 100 s before the pause and 79 s after make 179, and 1.1 s more brings the third.
TEST_F(GameManagerTest, InterstitialEvery180GameSecondsAndNoneFromALongPause) {
    Start();
    Seconds(179);
    EXPECT_EQ(ads.shown, 0);
    Seconds(1.1f);
    EXPECT_EQ(ads.shown, 1);
    Seconds(100);
    gm->Pause();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Active(gm->Pause_Panel));
    EXPECT_EQ(ads.shown, 2) << "the pause panel asks for one itself";
    // Ten minutes of frames, more than three full intervals, at time scale 0.
    for (int i = 0; i < 10 * 60 * 60; ++i) h->engine().RunFrame(1.0f / 60);
    EXPECT_EQ(ads.shown, 2);
    gm->Resume();
    EXPECT_FALSE(Active(gm->Pause_Panel));
    Seconds(79);
    EXPECT_EQ(ads.shown, 2);
    Seconds(1.1f);
    EXPECT_EQ(ads.shown, 3);
}

TEST_F(GameManagerTest, CheckpointNextGoesToASpawnPointAndClearsTheCourse) {
    Start();
    Obj("Course", gm->LevelParent.get());
    Obj("Course", gm->LevelParent.get());
    // Far from both spawn points, so finding the jeep at one of them proves that CP_Next moved it.
    PlaceJeep({50, 0.6f, 50});
    Step();
    // From here to the drag, the state is set to differ from free roam in everything that CP_Next
    // has to put back.
    Time::SetTimeScale(0);
    AudioListener::pause = true;
    gm->checkpointlevels.CpWinPanel->SetActive(true);
    gm->_MP_->SetActive(false);
    JeepRb()->SetDrag(2);
    gm->CP_Next();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_FLOAT_EQ(JeepRb()->drag(), 0.05f);
    EXPECT_TRUE(Active(gm->_MP_));
    EXPECT_TRUE(Active(gm->BlackSplash));
    EXPECT_FALSE(Active(gm->checkpointlevels.CpWinPanel));
    const Vec3 p = Jeep()->transform().position();
    // Either point is right, since the test doesn't depend on which one is picked.
    const bool atSpawn = glm::distance(p, spawnPoints[0]->transform().position()) < 0.01f ||
                         glm::distance(p, spawnPoints[1]->transform().position()) < 0.01f;
    EXPECT_TRUE(atSpawn) << p.x << " " << p.y << " " << p.z;
    // The course is counted only after another frame, so its removal may take until then.
    Step();
    EXPECT_EQ(gm->LevelParent->childCount(), 0u);
}

// Checked on both sides of the tenth: still hidden at 0.06 s, shown again at 0.12 s.
TEST_F(GameManagerTest, ChangeCamHidesTheLevelParentForATenthOfASecond) {
    Start();
    gm->Change_Cam();
    EXPECT_FALSE(Active(gm->LevelParent));
    Seconds(0.06f);
    EXPECT_FALSE(Active(gm->LevelParent));
    Seconds(0.06f);
    EXPECT_TRUE(Active(gm->LevelParent));
}

}  // namespace
}  // namespace rb
