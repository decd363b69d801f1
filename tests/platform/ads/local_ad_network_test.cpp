// The local network of house adverts on an engine of its own, without the game: the
// key it takes, when its events arrive, what the fill rate decides, the rewarded
// video's reward, the interstitial's countdown with pause-game, and the banner.

#include "platform/ads/local_ad_network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"

namespace rb {
namespace {

// Drives a LocalAdNetwork through simulated frames and checks its answers at set moments. A test
// builds its network on the fixture's engine, has Listen append the names of raised events to one
// shared list, moves time on with Run, and compares what Take hands back with the expected order.
// State such as showing() or the time scale is read directly, often before a frame has run, to
// tell what changes at once from what waits for the next frame. Listen has to come before the
// calls whose events matter, since it records from then on.
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kKey = "rbhouse01";

// Holds the engine and the event list. The networks are locals of the test bodies, so they are
// gone before the engine they were built on, and the subscribed callbacks, which write into this
// fixture, do not outlive it.
class LocalAdNetworkTest : public ::testing::Test {
  protected:
    Engine engine;
    std::vector<std::string> raised;

    void SetUp() override {
        Log::SetStderr(false);
        Log::ClearCaptured();
        // The pause flag is static and so outlives a test. It is cleared here and again in
        // TearDown, because a test may end with an advert still up.
        AudioListener::pause = false;
        engine.RegisterScene("Ads", [](Scene&) {});
        engine.LoadScene(0);
        engine.RunFrame(kFrame);
    }
    void TearDown() override { AudioListener::pause = false; }

    // Records every event of `ads` by name, in the order raised.
    void Listen(LocalAdNetwork& ads) {
        // Pairs a printable name with a pointer to a member of AdEvents, so one loop can subscribe
        // to them all and a failed comparison shows readable names.
        struct Named {
            const char* name;
            AdEvent AdEvents::*event;
        };
        static constexpr Named kEvents[] = {
            {"initialized", &AdEvents::initializationCompleted},
            {"rewardedAvailable", &AdEvents::rewardedAvailable},
            {"rewardedUnavailable", &AdEvents::rewardedUnavailable},
            {"rewardedOpened", &AdEvents::rewardedOpened},
            {"rewardedClosed", &AdEvents::rewardedClosed},
            {"rewardedRewarded", &AdEvents::rewardedRewarded},
            {"rewardedShowFailed", &AdEvents::rewardedShowFailed},
            {"interstitialReady", &AdEvents::interstitialReady},
            {"interstitialLoadFailed", &AdEvents::interstitialLoadFailed},
            {"interstitialOpened", &AdEvents::interstitialOpened},
            {"interstitialShowSucceeded", &AdEvents::interstitialShowSucceeded},
            {"interstitialShowFailed", &AdEvents::interstitialShowFailed},
            {"interstitialClosed", &AdEvents::interstitialClosed},
            {"bannerLoaded", &AdEvents::bannerLoaded},
            {"bannerLoadFailed", &AdEvents::bannerLoadFailed},
            {"bannerClicked", &AdEvents::bannerClicked},
        };
        for (const Named& n : kEvents)
            (ads.events.*n.event).Subscribe([this, name = n.name] { raised.push_back(name); });
    }
    // Frames of 1/60 s for `seconds` of real time.
    void Run(double seconds) {
        // Rounded, not truncated, because a product such as 1.1 * 60 need not come out as a whole
        // number in floating point. 0.45 s gives 27 frames and 0.1 s gives 6.
        const long frames = std::lround(seconds * 60);
        for (long i = 0; i < frames; ++i) engine.RunFrame(kFrame);
    }
    // Empties the list as it returns it, so the next check sees just the events raised since this
    // one.
    std::vector<std::string> Take() { return std::exchange(raised, {}); }
    LocalAdOptions Options(double fill) {
        LocalAdOptions o;
        o.fillRate = fill;
        return o;
    }
};

using Events = std::vector<std::string>;

// The keys tried have 0, 8, 10 and 9 characters, which pins the accepted length from both sides. A
// refused key logs an error and leaves the network down, yet the two loads asked for are still
// answered, with failures, so a caller waiting for an event is not left hanging.
TEST_F(LocalAdNetworkTest, OnlyANineCharacterKeyStartsTheNetwork) {
    struct Case {
        const char* key;
        bool starts;
    };
    for (const Case& c :
         {Case{"", false}, Case{"rbhouse0", false}, Case{"rbhouse012", false}, Case{kKey, true}}) {
        SCOPED_TRACE(c.key);
        raised.clear();
        // The good key comes last and expects no errors, so the errors logged for the refused keys
        // before it have to be dropped first.
        Log::ClearCaptured();
        LocalAdNetwork ads(engine, Options(1));
        Listen(ads);
        ads.Initialize(c.key, {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
        ads.LoadInterstitial();
        ads.LoadBanner(BannerSize::Standard, BannerPosition::Top);
        Run(3);
        EXPECT_EQ(ads.initialized(), c.starts);
        EXPECT_EQ(Log::ErrorCount() > 0, !c.starts);
        // The loads asked for before the start are answered in the order of the calls. The video,
        // which nobody asked for by a call, comes after them: the network fetches it by itself.
        if (c.starts)
            EXPECT_EQ(Take(), (Events{"initialized", "interstitialReady", "bannerLoaded",
                                      "rewardedAvailable"}));
        else
            EXPECT_EQ(Take(), (Events{"interstitialLoadFailed", "bannerLoadFailed"}));
    }
}

TEST_F(LocalAdNetworkTest, EventsComeAtTheirLatencyInTheFrameAfterTheirCause) {
    LocalAdOptions o = Options(1);
    o.initializeSeconds = 0.5f;
    o.loadSeconds = 1.0f;
    LocalAdNetwork ads(engine, o);
    Listen(ads);
    // The rewarded video is the one unit listed, and the interstitial still loads when it is asked
    // for.
    ads.Initialize(kKey, {AdUnit::RewardedVideo});
    ads.LoadInterstitial();  // asked before the network is up: it loads once it is
    // The start is due at 0.5 s. This stops at frame 27, 0.45 s, and the next run ends at frame
    // 33, 0.55 s, so the event must fall between the two.
    Run(0.45);
    EXPECT_EQ(Take(), Events{});
    Run(0.1);
    EXPECT_EQ(Take(), Events{"initialized"});
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    // Loads count from the end of the start, so they are due at 0.5 + 1.0 = 1.5 s. This run ends
    // at 1.45 s and the next at 1.55 s.
    Run(0.9);
    EXPECT_EQ(Take(), Events{});
    Run(0.1);
    EXPECT_EQ(Take(), (Events{"interstitialReady", "rewardedAvailable"}));
    EXPECT_TRUE(ads.IsInterstitialReady());

    // Shown between frames: nothing is raised until the next frame's input stage.
    ads.ShowInterstitial();
    // The state changes within the call while the events wait, so code that asks showing() knows
    // of the advert before the listeners do.
    EXPECT_EQ(ads.showing(), LocalAdNetwork::Showing::Interstitial);
    EXPECT_EQ(Take(), Events{});
    engine.RunFrame(kFrame);
    EXPECT_EQ(Take(), (Events{"interstitialOpened", "interstitialShowSucceeded"}));
}

TEST_F(LocalAdNetworkTest, TheFillRateDecidesLoadsAndAFailedVideoIsRetried) {
    LocalAdOptions o = Options(0);
    o.rewardedRetrySeconds = 5;
    LocalAdNetwork ads(engine, o);
    Listen(ads);
    ads.Initialize(kKey, {AdUnit::RewardedVideo});
    ads.LoadInterstitial();
    // Long enough for the start and both first loads at the default latencies, and well short of
    // the 5 s retry.
    Run(1.6);
    EXPECT_EQ(Take(), (Events{"initialized", "interstitialLoadFailed", "rewardedUnavailable"}));
    // The video is asked for again 5 s after it failed, and fills now.
    ads.SetFillRate(1);
    Run(4.9);
    EXPECT_EQ(Take(), Events{});
    // 4.9 + 1.2 = 6.1 s covers the 5 s wait and then the load itself. The interstitial failed as
    // well but is not retried, so no event of its own turns up here.
    Run(1.2);
    EXPECT_EQ(Take(), Events{"rewardedAvailable"});

    // Rates are held to 0..1: -1 becomes 0 and 7 becomes 1. Not-a-number needs its own case
    // because comparisons with it are false, so a plain clamp could let it through; it has to end
    // as 0.
    struct Case {
        double asked, kept;
    };
    for (const Case& c : {Case{-1, 0}, Case{0.25, 0.25}, Case{7, 1},
                          Case{std::numeric_limits<double>::quiet_NaN(), 0}}) {
        ads.SetFillRate(c.asked);
        EXPECT_EQ(ads.fillRate(), c.kept) << c.asked;
    }
}

TEST_F(LocalAdNetworkTest, TheSameSeedFillsTheSameLoads) {
    // Runs 24 loads on a new network and writes 1 for a filled one and 0 for a failed one, giving
    // a string that two seeds can be compared by.
    auto outcomes = [this](std::uint64_t seed) {
        LocalAdOptions o = Options(0.5);
        o.seed = seed;
        LocalAdNetwork ads(engine, o);
        ads.Initialize(kKey, {AdUnit::Interstitial});
        Run(0.6);
        std::string filled;
        for (int i = 0; i < 24; ++i) {
            ads.LoadInterstitial();
            Run(1.1);
            filled += ads.IsInterstitialReady() ? '1' : '0';
            // A filled advert is used up before the next round, or the ready state read then would
            // still be this round's. The 3.1 s wait is for the close button, since CloseAdvert
            // refuses until it is due.
            if (ads.IsInterstitialReady()) {
                ads.ShowInterstitial();
                Run(3.1);
                std::string why;
                EXPECT_TRUE(ads.CloseAdvert(why)) << why;
            }
        }
        return filled;
    };
    // The seeds are fixed, so the outcome repeats from run to run. Two unrelated runs of 24 even
    // draws would agree about once in 2^24, which is why differing strings show that the seed
    // matters.
    const std::string first = outcomes(7);
    EXPECT_EQ(outcomes(7), first);
    EXPECT_NE(outcomes(8), first);
    // Half filled, roughly: neither all nor none.
    EXPECT_NE(first.find('1'), std::string::npos);
    EXPECT_NE(first.find('0'), std::string::npos);
}

TEST_F(LocalAdNetworkTest, ARewardedVideoEarnsOnlyWhenWatchedToItsEnd) {
    LocalAdOptions o = Options(1);
    o.rewardedSeconds = 5;
    LocalAdNetwork ads(engine, o);
    Listen(ads);
    ads.Initialize(kKey, {AdUnit::RewardedVideo});
    // The failure is reported even though the network is not up yet, and so it comes ahead of the
    // initialized event.
    ads.ShowRewardedVideo();  // none ready yet
    Run(2);
    EXPECT_EQ(Take(), (Events{"rewardedShowFailed", "initialized", "rewardedAvailable"}));

    // Closed early: no reward, and the next video is fetched.
    ads.ShowRewardedVideo();
    Run(1);
    std::string why;
    ASSERT_TRUE(ads.CloseAdvert(why)) << "a video can close at once";
    // Covers both the close event, raised in the next frame, and the load of the following video.
    // The ready video is used up as it opens, hence rewardedUnavailable before the close.
    Run(1.1);
    EXPECT_EQ(Take(), (Events{"rewardedOpened", "rewardedUnavailable", "rewardedClosed",
                              "rewardedAvailable"}));

    // Watched to the end: the reward, then the close.
    ads.ShowRewardedVideo();
    // 4.9 s of the 5 s video earns nothing; the 0.2 s after it crosses the end. The reward arrives
    // with the advert still on screen, and closing it then adds just the close event.
    Run(4.9);
    EXPECT_EQ(Take(), (Events{"rewardedOpened", "rewardedUnavailable"}));
    Run(0.2);
    EXPECT_EQ(Take(), Events{"rewardedRewarded"});
    ASSERT_TRUE(ads.CloseAdvert(why));
    engine.RunFrame(kFrame);
    EXPECT_EQ(Take(), Events{"rewardedClosed"});
    EXPECT_EQ(ads.showing(), LocalAdNetwork::Showing::None);
    EXPECT_EQ(engine.persistentScene().Find("AdOverlay"), nullptr);
}

TEST_F(LocalAdNetworkTest, AnInterstitialStopsTheGameUntilItsCloseButtonIsPressed) {
    LocalAdOptions o = Options(1);
    o.interstitialCloseAfter = 3;
    LocalAdNetwork ads(engine, o);
    ads.SetPauseGame(true);
    ads.Initialize(kKey, {AdUnit::Interstitial});
    ads.LoadInterstitial();
    Run(2);
    ASSERT_TRUE(ads.IsInterstitialReady());
    // A scale that is neither 0 nor 1, so that a stop, a restored value and a default can be told
    // apart.
    engine.time().timeScale = 0.3f;
    ads.ShowInterstitial();
    EXPECT_EQ(engine.time().timeScale, 0);
    EXPECT_TRUE(AudioListener::pause);
    // The button exists from the moment the advert is shown but stays inactive until the countdown
    // ends.
    GameObject* close = engine.persistentScene().Find("AdClose");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeSelf());

    Run(1);
    std::string why;
    // One of the 3 s has passed, so 2 are left. The countdown runs on real time: the game's time
    // scale is 0 all the while.
    EXPECT_FALSE(ads.CloseAdvert(why));
    EXPECT_EQ(why, "the advert's close button shows in 2 s");
    // Something sets time running under the advert: it stops again, and that setting is
    // the one put back.
    engine.time().timeScale = 1;
    engine.RunFrame(kFrame);
    EXPECT_EQ(engine.time().timeScale, 0);
    // With the 1 s and the single frame before it, this brings the total just past 3 s.
    Run(2);
    ASSERT_TRUE(close->activeSelf());
    // Pressing the button closes the advert within the call: the state, the time scale and the
    // sound are checked with no frame in between. The scale comes back as 1, the later setting,
    // not as 0.3.
    close->GetComponent<ui::Button>()->onClick.Invoke();
    EXPECT_EQ(ads.showing(), LocalAdNetwork::Showing::None);
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_FALSE(ads.CloseAdvert(why));
    EXPECT_EQ(why, "no advert is on screen");

    // Without pause-game the game runs on under the advert.
    ads.SetPauseGame(false);
    // The advert shown before was used up, so another has to be loaded before one can be shown
    // again.
    ads.LoadInterstitial();
    Run(1.1);
    ads.ShowInterstitial();
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_FALSE(AudioListener::pause);
}

TEST_F(LocalAdNetworkTest, OneBannerShowsWhereItWasAskedForAndAFailedLoadKeepsIt) {
    LocalAdNetwork ads(engine, Options(1));
    Listen(ads);
    ads.Initialize(kKey, {AdUnit::Banner});
    ads.LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
    Run(2);
    EXPECT_FALSE(ads.bannerVisible()) << "loaded, not yet displayed";
    ads.DisplayBanner();
    ASSERT_TRUE(ads.bannerVisible());
    const auto* rect = engine.persistentScene().Find("AdBanner")->GetComponent<ui::UiRect>();
    // Anchor and pivot both at 0 put the banner's lower edge on the bottom of the screen; for the
    // top, the anchor's y is 1.
    EXPECT_EQ(rect->anchorMin.y, 0);
    EXPECT_EQ(rect->pivot.y, 0);

    ads.LoadBanner(BannerSize::Adaptive, BannerPosition::Top);
    Run(1.1);
    // The new banner takes the place of the old one and is visible without a second DisplayBanner.
    // The rect is fetched again below because the old pointer belongs to the banner that was
    // replaced.
    ASSERT_EQ(engine.persistentScene().FindAll("AdBanner").size(), 1u);
    rect = engine.persistentScene().Find("AdBanner")->GetComponent<ui::UiRect>();
    EXPECT_EQ(rect->anchorMin.y, 1);
    EXPECT_EQ(rect->anchorMin.x, 0);
    EXPECT_EQ(rect->anchorMax.x, 1) << "an adaptive banner spans the screen";

    ads.SetFillRate(0);
    ads.LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
    Run(1.1);
    EXPECT_TRUE(ads.bannerVisible());
    // Throws away the load events so far, leaving the click alone in the list.
    Take();
    engine.persistentScene().Find("AdBanner")->GetComponent<ui::Button>()->onClick.Invoke();
    engine.RunFrame(kFrame);
    EXPECT_EQ(Take(), Events{"bannerClicked"});
}

}  // namespace
}  // namespace rb
