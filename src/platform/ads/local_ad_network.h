#pragma once
// The network the game runs with: house adverts of our own, served locally. It keeps
// the promises of AdNetwork the way a real network does:
// - adverts load after a short latency and fail at the configured fill rate (drawn
//   from the network's own seeded generator, so a headless run stays reproducible and
//   the game's random source is left alone);
// - a rewarded video is fetched as soon as the network is initialized and again after
//   each one is shown (and, after a failure, every rewardedRetrySeconds);
// - a full-screen advert is a UI overlay on top of every scene ("AdOverlay"): an
//   interstitial shows its close button ("AdClose") after a countdown, a rewarded video
//   has it from the start and earns its reward when its countdown ends, so it can be
//   closed early; the banner ("AdBanner") sits at the top or the bottom;
// - with pause-game set, time and audio stop while a full-screen advert shows and are
//   put back as they were when it closes; time or audio that something sets running
//   under the advert (a scene loaded behind it sets its own) is stopped again at the
//   next frame, and that setting is the one put back;
// - every event is raised on the main thread, in the input stage of the frame after
//   its cause.
// Its timers run on real time: the game's time scale does not hold an advert up.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/ad_network.h"
#include "platform/core/engine.h"

namespace rb {

struct LocalAdOptions {
    double fillRate = 0.9;           // share of loads that succeed, 0..1
    float initializeSeconds = 0.5f;  // Initialize to initialization completed
    float loadSeconds = 1.0f;        // a load to its ready or failed event
    float rewardedRetrySeconds = 5.0f;
    float interstitialCloseAfter = 3.0f;  // before an interstitial's close button shows
    float rewardedSeconds = 5.0f;         // watching that earns the reward
    std::uint64_t seed = 1;
};

class LocalAdNetwork : public AdNetwork, public EngineSystem {
  public:
    static constexpr std::size_t kKeyLength = 9;
    static constexpr int kOverlaySortingOrder = 1000;  // above every scene canvas

    explicit LocalAdNetwork(Engine& engine, LocalAdOptions options = {});
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    // AdNetwork. A key of another length than kKeyLength is refused with a logged
    // error: the network then stays uninitialized and every load fails.
    void Initialize(const std::string& appKey, const std::vector<AdUnit>& units) override;
    void SetPauseGame(bool pause) override { pauseGame_ = pause; }
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitial_ == Slot::Ready; }
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() const override { return rewarded_ == Slot::Ready; }
    void ShowRewardedVideo() override;
    void LoadBanner(BannerSize size, BannerPosition position) override;
    void DisplayBanner() override;
    void OnApplicationPause(bool paused) override { appPaused_ = paused; }

    // EngineSystem: runs the timers on the frame's real time, then raises the events.
    void Input() override;

    // --- the house side: console and tests ----------------------------------
    enum class Showing { None, Interstitial, RewardedVideo };
    // Clamped to 0..1; applies to loads that complete from now on.
    void SetFillRate(double rate);
    double fillRate() const { return options_.fillRate; }
    bool initialized() const { return initialized_; }
    const std::string& appKey() const { return appKey_; }
    bool pauseGame() const { return pauseGame_; }
    bool applicationPaused() const { return appPaused_; }
    Showing showing() const { return showing_; }
    bool bannerVisible() const;
    int interstitialLoadRequests() const { return interstitialLoads_; }
    // Closes the advert on screen as its close button does. False, with the reason in
    // `why`, when none is shown or its close button is not shown yet.
    bool CloseAdvert(std::string& why);

  private:
    enum class Slot { Empty, Loading, Ready };
    struct Timer {
        double due;
        std::uint64_t order;
        std::function<void()> fn;
    };

    void After(double seconds, std::function<void()> fn);
    double LoadDelay() const;
    bool Fill();
    void Raise(const AdEvent& event) { pending_.push_back(&event); }
    void LoadRewarded();
    void Open(Showing kind);
    void UpdateOverlay();
    void KeepGamePaused();
    void DestroyOverlay();
    void UpdateBanner();

    Engine& engine_;
    LocalAdOptions options_;
    std::mt19937_64 fillDraws_;
    double clock_ = 0;  // real seconds seen by this network
    std::uint64_t timerOrder_ = 0;
    std::vector<Timer> timers_;
    std::vector<const AdEvent*> pending_;

    std::string appKey_;
    bool initializeAccepted_ = false;
    bool initialized_ = false;
    double initializedAt_ = 0;
    bool rewardedUnit_ = false;
    bool pauseGame_ = false;
    bool appPaused_ = false;

    Slot interstitial_ = Slot::Empty;
    Slot rewarded_ = Slot::Empty;
    Slot banner_ = Slot::Empty;
    int interstitialLoads_ = 0;
    bool bannerDisplayed_ = false;
    BannerSize bannerSize_ = BannerSize::Standard;
    BannerPosition bannerPosition_ = BannerPosition::Top;
    Ref<GameObject> bannerObject_;

    Showing showing_ = Showing::None;
    double shownAt_ = 0;
    bool rewardEarned_ = false;
    bool pausedGame_ = false;
    float savedTimeScale_ = 1;
    bool savedAudioPause_ = false;
    Ref<GameObject> overlay_;
    Ref<GameObject> closeButton_;
    Ref<GameObject> countdown_;
};

}  // namespace rb
