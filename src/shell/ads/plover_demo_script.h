#pragma once
// Receives every event of the advertising network and grants the reward of a closed
// rewarded video. One instance lives for the whole run: it keeps its object across
// scene loads and has no guard against a second copy, so it belongs in a scene that
// is loaded once per run (a second copy would grant each reward twice).

#include "platform/core/behaviour.h"
#include "platform/core/log_summary.h"

namespace rb {

class PloverDemoScript : public Behaviour {
    RB_CLASS_DECL(PloverDemoScript)
  public:
    // Bound to buttons: show an advert when the network has one, else nothing. A video
    // shown here grants whatever kind is pending.
    void IntersialAdds();
    void RewadedAdds();

    // The app going to the background (true) or coming back (false).
    void OnApplicationPause(bool isPaused);

    // Asks for a new interstitial 1.5 s of game time after a failure or a close.
    Routine DelayWaitSeconds();

    void RewardedVideoOnAdAvailable();
    void RewardedVideoOnAdUnavailable();
    void RewardedVideoOnAdOpenedEvent();
    void RewardedVideoOnAdClosedEvent();
    void RewardedVideoOnAdRewardedEvent();
    void RewardedVideoOnAdShowFailedEvent();
    void RewardedVideoOnAdClickedEvent();
    void InterstitialOnAdReadyEvent();
    void InterstitialOnAdLoadFailed();
    void InterstitialOnAdOpenedEvent();
    void InterstitialOnAdClickedEvent();
    void InterstitialOnAdShowSucceededEvent();
    void InterstitialOnAdShowFailedEvent();
    void InterstitialOnAdClosedEvent();
    void BannerOnAdLoadedEvent();
    void BannerOnAdLoadFailedEvent();
    void BannerOnAdClickedEvent();
    void BannerOnAdScreenPresentedEvent();
    void BannerOnAdScreenDismissedEvent();
    void BannerOnAdLeftApplicationEvent();

  protected:
    void OnCreate() override;
    void OnActivate() override;

  private:
    void GrantPendingReward();

    // The interstitial reload keeps failing while the network has nothing to fill:
    // the first failure is logged, then a summary a minute at most.
    LogSummary interstitialLoadFailures_{"InterstitialOnAdLoadFailed"};
};

}  // namespace rb
