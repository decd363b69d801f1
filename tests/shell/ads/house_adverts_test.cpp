// The local network of house adverts as the game meets it: loads and fill, the
// full-screen overlay with its countdown and close button, pause-game, the banner,
// and PloverDemoScript's handlers for every event.

#include <gtest/gtest.h>

#include <functional>

#include "ads_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/ui_rect.h"
#include "platform/window/application_pause.h"
#include "shell/ads/plover_demo_script.h"
#include "support/files.h"
#include "support/process.h"

namespace rb {
namespace {

using test::AdsFixture;

TEST_F(AdsFixture, LoadsFailAtNoFillAndComeInOnceFillReturns) {
    StartGame();
    // Set before any time passes, so the first loads already fail.
    Do("ads fill 0");
    Do("advance 3");
    EXPECT_EQ(Cmd("ads ready"), "0 0");
    // One snapshot of the log is searched for all three lines, whatever their order.
    const std::vector<LogLine> lines = Log::TakeCaptured();
    for (const char* line : {"InterstitialOnAdLoadFailed", "RewardedVideoOnAdUnavailable",
                             "BannerOnAdLoadFailedEvent"}) {
        bool seen = false;
        for (const LogLine& l : lines) seen = seen || l.text == line;
        EXPECT_TRUE(seen) << line;
    }
    EXPECT_FALSE(Ads().bannerVisible());
    Do("ads fill 1");
    // The interstitial is retried 1.5 s after each failure, the video every 5 s.
    Do("advance 2.6");
    // The first figure is the interstitial, the second the rewarded video. A 1.5 s wait and a load
    // of about 1 s fit in the 2.6 s; the video may wait 5 s before its load, hence the further 4 s
    // below.
    EXPECT_EQ(Cmd("ads ready").substr(0, 1), "1");
    Do("advance 4");
    EXPECT_EQ(Cmd("ads ready"), "1 1");
}

TEST_F(AdsFixture, InterstitialCountsDownToItsCloseButtonAndPausesTheGame) {
    ToGarage();
    EXPECT_TRUE(Ads().pauseGame());  // set once the network was up
    // Neither 0 nor 1, so putting back a fixed value on close would fail the check at the end.
    Time::SetTimeScale(0.3f);        // whatever the game had is put back
    Do("call PloverDemoScript.IntersialAdds");
    EXPECT_EQ(Cmd("active AdOverlay"), "1");
    EXPECT_EQ(Cmd("timescale"), "0");
    EXPECT_TRUE(AudioListener::pause);
    EXPECT_EQ(Cmd("active AdClose"), "0");
    EXPECT_EQ(Cmd("text AdCountdown"), "Close in 3");
    // The countdown goes from 3 to 2 although the time scale is 0, so it must not run on scaled
    // game time.
    Do("advance 1");
    EXPECT_EQ(Cmd("text AdCountdown"), "Close in 2");
    EXPECT_EQ(Cmd("ads close"), "error: ads close: the advert's close button shows in 2 s");
    Do("advance 2");
    EXPECT_EQ(Cmd("active AdClose"), "1");
    Do("click AdClose");
    Do("frames 1");
    // The overlay is gone from the scene after the close, not merely hidden, so looking it up
    // gives an error.
    EXPECT_EQ(Cmd("active AdOverlay"), "error: no object named AdOverlay");
    EXPECT_EQ(Cmd("timescale"), "0.3");
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_EQ(Ads().showing(), LocalAdNetwork::Showing::None);
    EXPECT_EQ(Cmd("ads close"), "error: ads close: no advert is on screen");
}

TEST_F(AdsFixture, InterstitialClosedWhilePausedReloadsOnlyAfterResumeAnd1_5Seconds) {
    ToGarage();
    // The advert must put this 0 back on close, not start the game. The reload wait counts scaled
    // time, so it stands still until the scale is 1 again.
    Time::SetTimeScale(0);  // the game's own pause
    Do("call PloverDemoScript.IntersialAdds");
    Do("advance 3");
    Do("ads close");
    Do("frames 1");  // the closed event: the reload routine starts
    EXPECT_EQ(Cmd("timescale"), "0");
    const int loads = Ads().interstitialLoadRequests();
    // Ten seconds would be ample for the 1.5 s wait if it ran during a pause; the request count
    // must not move.
    Do("advance 10");
    EXPECT_EQ(Ads().interstitialLoadRequests(), loads);
    EXPECT_EQ(Cmd("ads ready"), "0 1");
    Time::SetTimeScale(1);
    // Brackets the wait: nothing at 1.4 s, exactly one new request by 1.6 s. The 1.1 s further
    // down then covers the load itself.
    Do("advance 1.4");
    EXPECT_EQ(Ads().interstitialLoadRequests(), loads);
    Do("advance 0.2");
    EXPECT_EQ(Ads().interstitialLoadRequests(), loads + 1);
    Do("advance 1.1");
    EXPECT_EQ(Cmd("ads ready"), "1 1");
}

TEST_F(AdsFixture, RewardedVideoCanCloseEarlyAndEarnsOnlyAtTheEnd) {
    ToGarage();
    Do("call PloverDemoScript.RewadedAdds");
    // Unlike the interstitial, the video shows its close button from the start, while its
    // countdown is still at 5.
    EXPECT_EQ(Cmd("active AdClose"), "1");
    EXPECT_EQ(Cmd("text AdCountdown"), "Reward in 5");
    Log::ClearCaptured();
    // Just past the 5 s countdown. The rewarded event is logged now, but the coins are paid when
    // the closed event arrives.
    Do("advance 5.1");
    EXPECT_EQ(Cmd("text AdCountdown"), "Reward earned");
    EXPECT_TRUE(LoggedLine("RewardedVideoOnAdRewardedEvent"));
    EXPECT_EQ(Coins(), 0);  // the reward waits for the close
    Do("ads close");
    Do("frames 1");
    EXPECT_EQ(Coins(), 2000);
    // Showing the video used it up, while the interstitial that was ready is untouched.
    EXPECT_EQ(Cmd("ads ready"), "1 0");
    Do("advance 1.1");
    EXPECT_EQ(Cmd("ads ready"), "1 1");  // the next video is in
}

TEST_F(AdsFixture, BannerSitsAtTheTopAndItsClicksAreReported) {
    ToGarage();
    ASSERT_TRUE(Ads().bannerVisible());  // the splash's adaptive banner
    // The splash's banner is checked before any more time passes, because the garage's banner
    // takes its place. A right anchor of 1 means it reaches the screen's right edge.
    const float wide = session->engine()
                           .persistentScene()
                           .Find("AdBanner")
                           ->GetComponent<ui::UiRect>()
                           ->anchorMax.x;
    EXPECT_EQ(wide, 1);
    Do("advance 1.1");  // the garage's own banner has come in
    // Looked up afresh, since the banner found above may have been replaced in the meantime.
    GameObject* banner = session->engine().persistentScene().Find("AdBanner");
    ASSERT_NE(banner, nullptr);
    const auto* rect = banner->GetComponent<ui::UiRect>();
    // Anchor and pivot both at 1 pin the banner's top edge to the top of the screen.
    EXPECT_EQ(rect->anchorMin.y, 1);
    EXPECT_EQ(rect->pivot.y, 1);
    // The garage asked for a standard banner in place of the splash's adaptive one.
    EXPECT_EQ(rect->anchorMin.x, rect->anchorMax.x);
    // The new banner must replace the old one; a leftover would make two.
    EXPECT_EQ(session->engine().persistentScene().FindAll("AdBanner").size(), 1u);
    Log::ClearCaptured();
    Do("click AdBanner");
    Do("frames 1");
    const std::vector<LogLine> lines = Log::TakeCaptured();
    std::vector<std::string> texts;
    for (const LogLine& l : lines) texts.push_back(l.text);
    // Comparing the whole list checks the order too, and that one click logs nothing else.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"BannerOnAdClickedEvent", "BannerOnAdScreenPresentedEvent",
                                        "BannerOnAdScreenDismissedEvent"}));
}

TEST_F(AdsFixture, EveryNetworkEventReachesItsHandler) {
    ToGarage();
    struct Case {
        const char* name;
        // A pointer to member lets the table name an event without a network; the loop then raises
        // it on the live one. No advert needs to be shown for that.
        AdEvent AdEvents::*event;
        const char* line;  // null: the handler logs nothing
    };
    const Case cases[] = {
        {"rewarded available", &AdEvents::rewardedAvailable, "RewardedVideoOnAdAvailable"},
        {"rewarded unavailable", &AdEvents::rewardedUnavailable, "RewardedVideoOnAdUnavailable"},
        {"rewarded opened", &AdEvents::rewardedOpened, "RewardedVideoOnAdOpenedEvent"},
        {"rewarded rewarded", &AdEvents::rewardedRewarded, "RewardedVideoOnAdRewardedEvent"},
        {"rewarded show failed", &AdEvents::rewardedShowFailed, "RewardedVideoOnAdShowFailedEvent"},
        {"rewarded clicked", &AdEvents::rewardedClicked, "RewardedVideoOnAdClickedEvent"},
        {"interstitial ready", &AdEvents::interstitialReady, "InterstitialOnAdReadyEvent"},
        {"interstitial load failed", &AdEvents::interstitialLoadFailed,
         "InterstitialOnAdLoadFailed"},
        {"interstitial opened", &AdEvents::interstitialOpened, "InterstitialOnAdOpenedEvent"},
        {"interstitial clicked", &AdEvents::interstitialClicked, ""},
        {"interstitial show succeeded", &AdEvents::interstitialShowSucceeded,
         "InterstitialOnAdShowSucceededEvent"},
        {"interstitial show failed", &AdEvents::interstitialShowFailed,
         "InterstitialOnAdShowFailedEvent"},
        {"interstitial closed", &AdEvents::interstitialClosed, "InterstitialOnAdClosedEvent"},
        {"banner loaded", &AdEvents::bannerLoaded, "BannerOnAdLoadedEvent"},
        {"banner load failed", &AdEvents::bannerLoadFailed, "BannerOnAdLoadFailedEvent"},
        {"banner clicked", &AdEvents::bannerClicked, "BannerOnAdClickedEvent"},
        {"banner presented", &AdEvents::bannerScreenPresented, "BannerOnAdScreenPresentedEvent"},
        {"banner dismissed", &AdEvents::bannerScreenDismissed, "BannerOnAdScreenDismissedEvent"},
        {"banner left application", &AdEvents::bannerLeftApplication, nullptr},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the one line expected below can only come from the event just
        // raised.
        Log::ClearCaptured();
        (Ads().events.*c.event).Raise();
        const std::vector<LogLine> lines = Log::TakeCaptured();
        if (c.line) {
            ASSERT_EQ(lines.size(), 1u) << c.name;
            EXPECT_EQ(lines[0].text, c.line) << c.name;
        } else {
            EXPECT_TRUE(lines.empty()) << c.name;
        }
    }
    // The reload routine follows each interstitial failure and close.
    const int loads = Ads().interstitialLoadRequests();
    // Just over the 1.5 s reload wait. Three cases started it: load failed, show failed and
    // closed, so the count rises by 3. No time passed during the loop, so none had asked for a
    // load before `loads` was read.
    Do("advance 1.6");
    EXPECT_EQ(Ads().interstitialLoadRequests(), loads + 3);
}

TEST_F(AdsFixture, CallbacksLiveForTheWholeRunOnce) {
    ToGarage();
    Do("click StartBtn");
    Do("advance 3");
    Do("ads close");
    Do("click ModeSelection/Snow");
    Do("advance 1.6");
    ASSERT_EQ(Cmd("scene"), "Gameplay");
    Do("click PauseBtn");  // the way back to the garage is on the pause panel
    Do("click GarageBtn");
    Do("advance 1.2");
    ASSERT_EQ(Cmd("scene"), "Mainmenu");
    // Coming back loads the garage a second time. The script object and its subscription must
    // still be single, as two handlers on the closed event would pay the reward twice.
    EXPECT_EQ(session->engine().persistentScene().FindAll("PloverDemoScript").size(), 1u);
    EXPECT_EQ(Ads().events.rewardedClosed.size(), 1u);
    // The gain is measured against this, so coins from the drive would not matter.
    const int before = Coins();
    WatchVideo();
    // WatchVideo doesn't wait for the countdown; the closed event is what pays the 2000. A doubled
    // handler would give 4000.
    EXPECT_EQ(Coins(), before + 2000);
}

TEST_F(AdsFixture, ApplicationPauseIsLoggedAndForwarded) {
    ToGarage();
    Log::ClearCaptured();
    // Calls the handler directly, so this covers the step from the script to the network; the last
    // test in the file starts from ApplicationPause instead.
    Do("call PloverDemoScript.OnApplicationPause 1");
    EXPECT_TRUE(Ads().applicationPaused());
    EXPECT_TRUE(LoggedLine("application paused: true"));
    Do("call PloverDemoScript.OnApplicationPause 0");
    EXPECT_FALSE(Ads().applicationPaused());
    EXPECT_TRUE(LoggedLine("application paused: false"));
}

TEST_F(AdsFixture, TheApplicationKeyIsTheAppsSetting) {
    SessionOptions options = Options();
    // Nine characters, the length the network accepts.
    options.adsKey = "k3y0fT3st";
    ToGarage(options);
    EXPECT_EQ(Ads().appKey(), "k3y0fT3st");

    options.adsKey = "short";
    // StartGame rather than ToGarage, which would fail here because it expects both adverts to be
    // ready.
    StartGame(options);
    Do("ads fill 1");
    Do("advance 3");
    EXPECT_FALSE(Ads().initialized());
    // Fill is on, so it is the refused key that keeps both adverts from loading.
    EXPECT_EQ(Cmd("ads ready"), "0 0");
    EXPECT_TRUE(Log::Contains("the application key must have 9 characters, not 5"));
}

TEST(AdsKeyFlagTest, TheExecutableTakesANineCharacterKeyOnly) {
    // Gives the game a data directory of its own, so the runs don't touch saved data elsewhere.
    test::TempDir dir;
    std::string out;
    // Ends with the flag itself, so `with` completes the command line by adding the key as its
    // value.
    const std::vector<std::string> game = {RB_GAME_BINARY, "--headless",        "--quiet",
                                           "--data-dir",   dir.path().string(), "--ads-key"};
    auto with = [&](const std::string& key) {
        std::vector<std::string> argv = game;
        argv.push_back(key);
        return argv;
    };
    // Three characters are refused with exit code 2, before any commands are given.
    EXPECT_EQ(test::RunToEnd(with("abc"), "", out), 2);
    // The commands go in through standard input. The output must be the single reply to the last
    // one, so the first two print nothing.
    EXPECT_EQ(test::RunToEnd(with("abcdefghi"), "ads fill 1\nadvance 3\nads ready\n", out), 0);
    EXPECT_EQ(out, "1 1\n");
}

}  // namespace
}  // namespace rb

namespace rb {
namespace {

using test::AdsFixture;

// Goes the whole way from the process-wide pause state through the script to the network.
TEST_F(AdsFixture, TheAppLeavingAndComingBackReachesTheNetwork) {
    // The state is shared by the process, so one left paused by an earlier test would make the
    // first Set below no change.
    ApplicationPause::Reset();
    StartGame();
    Do("frames 2");
    // Throws away what starting the game logged, so the list below holds just the lines of the two
    // changes.
    Log::TakeCaptured();
    ApplicationPause::Set(true);
    ApplicationPause::Set(true);  // no change: nothing more to say
    EXPECT_TRUE(Ads().applicationPaused());
    ApplicationPause::Set(false);
    EXPECT_FALSE(Ads().applicationPaused());
    std::vector<std::string> said;
    for (const LogLine& l : Log::TakeCaptured())
        if (l.text.rfind("application paused: ", 0) == 0) said.push_back(l.text);
    // Three calls give two lines: the repeated pause must not be logged or forwarded again.
    EXPECT_EQ(said,
              (std::vector<std::string>{"application paused: true", "application paused: false"}));
    ApplicationPause::Reset();
}

}  // namespace
}  // namespace rb
