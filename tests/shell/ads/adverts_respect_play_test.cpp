// Adverts that respect play: no interstitial while a mission runs (one that comes due
// waits for the win or fail panel), the game paused under every full-screen advert and
// put back as it was, also when a scene was loaded behind the advert, and a reload
// that keeps failing logged once and then once a minute.

#include <gtest/gtest.h>

#include <string>

#include "ads_fixture.h"
#include "gameplay/manager/game_manager.h"
#include "gameplay/manager/interstitial_hold.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"

namespace rb {
namespace {

class AdvertsRespectPlayTest : public test::AdsFixture {
  protected:
    using Showing = LocalAdNetwork::Showing;

    // The forest through the garage, the garage's interstitial closed, the winch tip
    // closed: free roam with an interstitial ready.
    void ToForest() {
        ToGarage();
        Do("click StartBtn");
        Do("advance 3");
        Do("ads close");
        Do("click ModeSelection/Forest");
        Do("advance 2");
        ASSERT_EQ(Cmd("scene"), "Gameplay");
        Do("click USE_Winch");
        Do("advance 3");
        ASSERT_EQ(Cmd("ads ready").substr(0, 1), "1");
    }
    int InterstitialsShown() {
        int n = 0;
        for (const LogLine& line : Log::TakeCaptured())
            if (line.text == "InterstitialOnAdOpenedEvent") ++n;
        return n;
    }
};

TEST_F(AdvertsRespectPlayTest, NoInterstitialDuringACheckpointRunOneAtItsWinOrFailPanel) {
    struct Ending {
        const char* name;
        int limit;  // the level's clock, seconds
        bool win;   // through the gates; else the clock runs out
        const char* panel;
    } endings[] = {{"won", 400, true, "CpWinPanel"}, {"failed", 205, false, "CpFailPanel"}};
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        ToForest();
        GameManager* gm = GameManager::Instance.get();
        ASSERT_NE(gm, nullptr);
        gm->checkpointlevels.CP_Time.assign(10, e.limit);  // a run long enough to meet the timer
        Do("place Mission_Pickers[0]/CheckPointStartF");
        Do("frames 3");
        Log::ClearCaptured();
        Do("click Yes");
        // The 180 s timer falls due in the run, and the player pauses once: both wait.
        Do("advance 100");
        Do("click PauseBtn");
        EXPECT_EQ(Ads().showing(), Showing::None) << "pause in a mission shows no advert";
        Do("advance 5");
        Do("click ResumeBtn");
        Do("advance 95");
        EXPECT_EQ(InterstitialsShown(), 0) << "200 s into the run";
        EXPECT_TRUE(InterstitialHold::Due());
        EXPECT_EQ(Cmd("ads ready").substr(0, 1), "1");
        if (e.win) {
            for (const char* gate : {"CP1", "CP2", "EndCp"}) {
                Do(std::string("place ") + gate);
                Do("frames 3");
            }
        } else {
            Do("advance 20");
        }
        EXPECT_EQ(Cmd(std::string("active ") + e.panel), "1");
        EXPECT_EQ(Ads().showing(), Showing::Interstitial);
        EXPECT_EQ(InterstitialsShown(), 1);
        EXPECT_FALSE(InterstitialHold::Holding());
    }
}

TEST_F(AdvertsRespectPlayTest, TheGameStandsUnderAnAdvertAndResumesAsItWas) {
    ToForest();
    struct Case {
        const char* name;
        const char* before;  // what the player did first
        std::string timescale;
        bool audioPaused;
    } cases[] = {
        {"driving", "", "1", false},
        {"on the pause panel", "click PauseBtn", "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Do("advance 3");  // the next interstitial is in
        if (*c.before) Do(c.before);
        if (Ads().showing() == Showing::None) Do("call GameManager.ads");
        ASSERT_EQ(Ads().showing(), Showing::Interstitial);
        Do("advance 1");
        EXPECT_EQ(Cmd("timescale"), "0");
        EXPECT_TRUE(AudioListener::pause);
        Do("advance 2");
        Do("ads close");
        EXPECT_EQ(Cmd("timescale"), c.timescale);
        EXPECT_EQ(AudioListener::pause, c.audioPaused);
        if (Cmd("active Pause_Panel") == "1") Do("click ResumeBtn");
    }
    // A rewarded video stops the game the same way.
    Do("advance 3");
    Do("call PloverDemoScript.RewadedAdds");
    ASSERT_EQ(Ads().showing(), Showing::RewardedVideo);
    EXPECT_EQ(Cmd("timescale"), "0");
    Do("ads close");
    EXPECT_EQ(Cmd("timescale"), "1");
}

// Pause (the interstitial shows), GARAGE from the pause panel while it is up, close it
// in the garage: the garage runs, and DRIVE loads the drive.
TEST_F(AdvertsRespectPlayTest, AnAdvertClosedAfterASceneLoadLeavesTheNewSceneRunning) {
    ToForest();
    Do("click PauseBtn");
    ASSERT_EQ(Ads().showing(), Showing::Interstitial);
    Do("click GarageBtn");
    Do("advance 1");
    ASSERT_EQ(Cmd("scene"), "Mainmenu");
    EXPECT_EQ(Cmd("timescale"), "0") << "the advert still stands over the garage";
    EXPECT_TRUE(AudioListener::pause);
    Do("advance 2");
    Do("ads close");
    EXPECT_EQ(Cmd("timescale"), "1");
    EXPECT_FALSE(AudioListener::pause);
    for (int press = 0; press < 3; ++press) Do("click StartBtn");
    Do("advance 3");
    if (Ads().showing() != Showing::None) Do("ads close");
    Do("click ModeSelection/Forest");
    Do("advance 2");
    EXPECT_EQ(Cmd("scene"), "Gameplay");
    EXPECT_LT(session->engine().routines().size(), 50u);
}

TEST_F(AdvertsRespectPlayTest, EscClosesAnAdvertOnceItsCountdownHasEnded) {
    ToGarage();
    Do("call PloverDemoScript.IntersialAdds");
    ASSERT_EQ(Ads().showing(), Showing::Interstitial);
    PressKey("enter");
    EXPECT_EQ(Cmd("active ModeSelection"), "0") << "DRIVE under the advert took the key";
    PressKey("escape");
    EXPECT_EQ(Ads().showing(), Showing::Interstitial) << "the countdown still runs";
    Do("advance 3");
    EXPECT_EQ(Cmd("focus"), "AdOverlay/AdScreen/AdClose");
    PressKey("escape");
    EXPECT_EQ(Ads().showing(), Showing::None);
    EXPECT_EQ(Cmd("timescale"), "1");
}

TEST_F(AdvertsRespectPlayTest, AFailingReloadIsLoggedOnceThenOnceAMinute) {
    StartGame();
    Do("ads fill 0");
    Log::ClearCaptured();
    Do("advance 130");
    int full = 0, summaries = 0;
    for (const LogLine& line : Log::TakeCaptured()) {
        if (line.text == "InterstitialOnAdLoadFailed") ++full;
        if (line.text.rfind("InterstitialOnAdLoadFailed: ", 0) == 0) ++summaries;
    }
    EXPECT_EQ(full, 1);
    EXPECT_EQ(summaries, 2);
    // The retry goes on all the while: once fill returns, one is ready again.
    Do("ads fill 1");
    Do("advance 3");
    EXPECT_EQ(Cmd("ads ready").substr(0, 1), "1");
}

}  // namespace
}  // namespace rb
