#pragma once
// The advertising network as the game sees it: rewarded videos, interstitials and a
// banner, with events delivered on the main thread. The game talks to whatever
// network AdNetwork::Current() returns.

#include <functional>
#include <string>
#include <vector>

namespace rb {

enum class AdUnit { RewardedVideo, Interstitial, Banner };
enum class BannerSize { Standard, Adaptive };
enum class BannerPosition { Top, Bottom };

// A list of handlers for one network event.
class AdEvent {
  public:
    void Subscribe(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    void Raise() const {
        auto copy = handlers_;  // a handler may subscribe more
        for (auto& h : copy) h();
    }
    std::size_t size() const { return handlers_.size(); }

  private:
    std::vector<std::function<void()>> handlers_;
};

struct AdEvents {
    AdEvent initializationCompleted;
    AdEvent rewardedAvailable, rewardedUnavailable, rewardedOpened, rewardedClosed,
        rewardedRewarded, rewardedShowFailed, rewardedClicked;
    AdEvent interstitialReady, interstitialLoadFailed, interstitialOpened, interstitialClicked,
        interstitialShowSucceeded, interstitialShowFailed, interstitialClosed;
    AdEvent bannerLoaded, bannerLoadFailed, bannerClicked, bannerScreenPresented,
        bannerScreenDismissed, bannerLeftApplication;
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    virtual void Initialize(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
    virtual void SetPauseGame(bool pause) = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    AdEvents events;

    // The network in use; a network with no adverts until one is installed.
    static AdNetwork& Current();
    static void Use(AdNetwork* network);  // null: back to the empty network

    // The application key the app was configured with (a setting of the app, never a
    // value in game code); the game passes it to Initialize.
    static const std::string& ApplicationKey();
    static void SetApplicationKey(std::string key);
};

// A network with nothing to show: nothing is ever ready and loads change nothing.
class EmptyAdNetwork : public AdNetwork {
  public:
    void Initialize(const std::string&, const std::vector<AdUnit>&) override {}
    void SetPauseGame(bool) override {}
    void LoadInterstitial() override {}
    bool IsInterstitialReady() const override { return false; }
    void ShowInterstitial() override {}
    bool IsRewardedVideoAvailable() const override { return false; }
    void ShowRewardedVideo() override {}
    void LoadBanner(BannerSize, BannerPosition) override {}
    void DisplayBanner() override {}
    void OnApplicationPause(bool) override {}
};

}  // namespace rb
