/*
 * Ties the advertising network's events to the game: it keeps interstitials coming and pays for
 * rewarded videos. OnCreate makes the object outlast its scene and listens for pause changes, and
 * OnActivate subscribes the handlers. For a reward, the pending kind is in GameContainer::enumset
 * before the video is shown; the closed event then leads to GrantPendingReward, which adds coins
 * in Prefs or calls the gameplay and garage receivers. For interstitials, a failed load, a failed
 * show or a close starts DelayWaitSeconds, which asks for the next one.
 */
#include "shell/ads/plover_demo_script.h"

#include "platform/ads/ad_network.h"
#include "platform/core/bindings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/window/application_pause.h"
#include "shell/ads/game_container.h"
#include "shell/ads/reward_receivers.h"

namespace rb {

RB_CLASS_DEF(PloverDemoScript)
RB_BINDABLE(PloverDemoScript, IntersialAdds);
RB_BINDABLE(PloverDemoScript, RewadedAdds);
RB_BINDABLE(PloverDemoScript, OnApplicationPause);

void PloverDemoScript::OnCreate() {
    Engine::Current()->DontDestroyOnLoad(gameObject());
    // The window (or the phone) says when the app leaves and comes back.
    const Ref<PloverDemoScript> self = this;
    // The returned id is not kept: the listener stays until ApplicationPause::Reset() and does
    // nothing once this object is gone.
    ApplicationPause::Subscribe([self](bool paused) {
        if (PloverDemoScript* s = self.get()) s->OnApplicationPause(paused);
    });
    // Releasing unused assets needs nothing here: clips and textures are shared and
    // go when the last scene object holding them does.
}

void PloverDemoScript::OnActivate() {
    using Handler = void (PloverDemoScript::*)();
    // The network outlives every scene object, so each handler holds a weak handle.
    const Ref<PloverDemoScript> self = this;
    // Turns a member function pointer into a callable without arguments. Both captures are by
    // value, because the network calls it long after the locals of OnActivate are gone.
    auto to = [self](Handler h) {
        return [self, h] {
            if (PloverDemoScript* s = self.get()) (s->*h)();
        };
    };
    AdEvents& e = AdNetwork::Current().events;
    e.rewardedAvailable.Subscribe(to(&PloverDemoScript::RewardedVideoOnAdAvailable));
    e.rewardedUnavailable.Subscribe(to(&PloverDemoScript::RewardedVideoOnAdUnavailable));
    e.rewardedOpened.Subscribe(to(&PloverDemoScript::RewardedVideoOnAdOpenedEvent));
    e.rewardedClosed.Subscribe(to(&PloverDemoScript::RewardedVideoOnAdClosedEvent));
    e.rewardedRewarded.Subscribe(to(&PloverDemoScript::RewardedVideoOnAdRewardedEvent));
    e.rewardedShowFailed.Subscribe(to(&PloverDemoScript::RewardedVideoOnAdShowFailedEvent));
    e.rewardedClicked.Subscribe(to(&PloverDemoScript::RewardedVideoOnAdClickedEvent));
    e.interstitialReady.Subscribe(to(&PloverDemoScript::InterstitialOnAdReadyEvent));
    e.interstitialLoadFailed.Subscribe(to(&PloverDemoScript::InterstitialOnAdLoadFailed));
    e.interstitialOpened.Subscribe(to(&PloverDemoScript::InterstitialOnAdOpenedEvent));
    e.interstitialClicked.Subscribe(to(&PloverDemoScript::InterstitialOnAdClickedEvent));
    e.interstitialShowSucceeded.Subscribe(
        to(&PloverDemoScript::InterstitialOnAdShowSucceededEvent));
    e.interstitialShowFailed.Subscribe(to(&PloverDemoScript::InterstitialOnAdShowFailedEvent));
    e.interstitialClosed.Subscribe(to(&PloverDemoScript::InterstitialOnAdClosedEvent));
    e.bannerLoaded.Subscribe(to(&PloverDemoScript::BannerOnAdLoadedEvent));
    e.bannerLoadFailed.Subscribe(to(&PloverDemoScript::BannerOnAdLoadFailedEvent));
    e.bannerClicked.Subscribe(to(&PloverDemoScript::BannerOnAdClickedEvent));
    e.bannerScreenPresented.Subscribe(to(&PloverDemoScript::BannerOnAdScreenPresentedEvent));
    e.bannerScreenDismissed.Subscribe(to(&PloverDemoScript::BannerOnAdScreenDismissedEvent));
    e.bannerLeftApplication.Subscribe(to(&PloverDemoScript::BannerOnAdLeftApplicationEvent));
}

// Through the ApplicationPause listener this runs once per real change: focus lost followed by
// minimized gives a single true.
void PloverDemoScript::OnApplicationPause(bool isPaused) {
    Log::Info(Cat("application paused: ", isPaused ? "true" : "false"));
    AdNetwork::Current().OnApplicationPause(isPaused);
}

// A press with no interstitial ready does nothing and starts no load; DelayWaitSeconds asks for
// those.
void PloverDemoScript::IntersialAdds() {
    AdNetwork& ads = AdNetwork::Current();
    if (ads.IsInterstitialReady()) ads.ShowInterstitial();
}

// Leaves the pending kind as it stands: after a Fuel video asked for through RewardedVideoRequest,
// a video shown here grants Fuel again; with no request before it, the initial Simple pays 2000
// coins.
void PloverDemoScript::RewadedAdds() {
    AdNetwork& ads = AdNetwork::Current();
    if (ads.IsRewardedVideoAvailable()) ads.ShowRewardedVideo();
}

Routine PloverDemoScript::DelayWaitSeconds() {
    // Without the wait, a load that fails at once would be asked for again straight from its own
    // failure event, over and over.
    co_await Wait(1.5f);
    AdNetwork::Current().LoadInterstitial();
}

// --- the reward dispatch -----------------------------------------------------

namespace {

void AddCoins(int amount) {
    // Adds to the stored balance: with 500 under "Coin", a Simple reward stores 2500.
    Prefs::SetInt("Coin", Prefs::GetInt("Coin") + amount);
}

// With no garage registered there is no label to refresh; the balance is already in Prefs.
void UpdateMenuCoins() {
    if (CarRewardReceiver* garage = RewardReceivers::Car()) garage->UpdateCoins();
}

// The doubled win: the label shows the total now paid, and the offer goes away.
void ShowDoubled(ui::Text* label, const char* total, GameObject* offer) {
    // Label and offer are checked apart, as a receiver may return null for either. The total is
    // only text: the coins come from the caller's AddCoins.
    if (label) label->text = total;
    if (offer) offer->SetActive(false);
}

}  // namespace

// Looks the receivers up at the moment of the grant, since scenes may have changed while the video
// ran. The three coin kinds pay even when no receiver is present; the other kinds need theirs and
// otherwise do nothing.
void PloverDemoScript::GrantPendingReward() {
    using Kind = GameContainer::Reward_By_Kelo;
    GameplayRewardReceiver* game = RewardReceivers::Gameplay();
    CarRewardReceiver* garage = RewardReceivers::Car();
    // Coins first, before any label shows them.
    switch (GameContainer::enumset) {
        case Kind::Simple:
            AddCoins(2000);
            if (garage) garage->CloseRewardPanel();
            UpdateMenuCoins();
            break;
        case Kind::DoubleCp:
            // The win itself accounts for the first 3500 and this adds the second, which makes the
            // 7000 on the label. Change both numbers together.
            AddCoins(3500);
            if (game) ShowDoubled(game->RewardCpLabel(), "7000", game->xCPObject());
            UpdateMenuCoins();
            break;
        case Kind::DoubleTime:
            // Same rule as above: 4000 for the win and 4000 here make the 8000 shown.
            AddCoins(4000);
            if (game) ShowDoubled(game->RewardTimeLabel(), "8000", game->xTimeObject());
            UpdateMenuCoins();
            break;
        case Kind::Nos:
            if (game) game->Nos_Reward();
            break;
        case Kind::Fuel:
            if (game) game->Fuel_Reward();
            break;
        case Kind::Repair:
            if (game) game->Repair_Reward();
            break;
        case Kind::UnlockCar:
            if (garage) garage->GiveCarReward();
            break;
        // RewardedVideoRequest::Watch casts any int to a kind, so a value such as 9 from a button
        // ends up here.
        default:
            break;  // not a kind: no reward
    }
}

// --- event handlers ----------------------------------------------------------

void PloverDemoScript::RewardedVideoOnAdClosedEvent() {
    Log::Info("RewardedVideoOnAdClosedEvent");
    // Granted on close, whatever the network said about the view.
    GrantPendingReward();
}

void PloverDemoScript::RewardedVideoOnAdAvailable() {
    Log::Info("RewardedVideoOnAdAvailable");
}
void PloverDemoScript::RewardedVideoOnAdUnavailable() {
    Log::Info("RewardedVideoOnAdUnavailable");
}
void PloverDemoScript::RewardedVideoOnAdOpenedEvent() {
    Log::Info("RewardedVideoOnAdOpenedEvent");
}
// Only logs: the close event pays, and a grant here as well would pay the same video twice.
void PloverDemoScript::RewardedVideoOnAdRewardedEvent() {
    Log::Info("RewardedVideoOnAdRewardedEvent");
}
// Grants nothing and leaves the pending kind set.
void PloverDemoScript::RewardedVideoOnAdShowFailedEvent() {
    Log::Info("RewardedVideoOnAdShowFailedEvent");
}
void PloverDemoScript::RewardedVideoOnAdClickedEvent() {
    Log::Info("RewardedVideoOnAdClickedEvent");
}

void PloverDemoScript::InterstitialOnAdReadyEvent() {
    // Ends the current run of failures, so the next failure starts a new one.
    interstitialLoadFailures_.Reset();
    Log::Info("InterstitialOnAdReadyEvent");
}
void PloverDemoScript::InterstitialOnAdLoadFailed() {
    // If the new load fails too, the event leads back here, so the retries go on until a load
    // succeeds.
    StartRoutine(DelayWaitSeconds(), "DelayWaitSeconds");
    const Engine* engine = Engine::Current();
    // Unscaled time runs on while game time is stopped, so the summaries keep their pace; without
    // an engine, 0 stands in.
    interstitialLoadFailures_.Happened(engine ? engine->time().unscaledTime : 0);
}
void PloverDemoScript::InterstitialOnAdOpenedEvent() {
    Log::Info("InterstitialOnAdOpenedEvent");
}
void PloverDemoScript::InterstitialOnAdClickedEvent() {
    Log::Info("");
}
void PloverDemoScript::InterstitialOnAdShowSucceededEvent() {
    Log::Info("InterstitialOnAdShowSucceededEvent");
}
void PloverDemoScript::InterstitialOnAdShowFailedEvent() {
    // A failed show is handled like a used-up advert: another is loaded, but the show itself is
    // not tried again.
    StartRoutine(DelayWaitSeconds(), "DelayWaitSeconds");
    Log::Info("InterstitialOnAdShowFailedEvent");
}
void PloverDemoScript::InterstitialOnAdClosedEvent() {
    // The advert just closed is spent, so the next is requested now, to be ready for a later
    // IntersialAdds.
    StartRoutine(DelayWaitSeconds(), "DelayWaitSeconds");
    Log::Info("InterstitialOnAdClosedEvent");
}

void PloverDemoScript::BannerOnAdLoadedEvent() {
    Log::Info("BannerOnAdLoadedEvent");
}
// Unlike a failed interstitial, a failed banner is not asked for again here.
void PloverDemoScript::BannerOnAdLoadFailedEvent() {
    Log::Info("BannerOnAdLoadFailedEvent");
}
void PloverDemoScript::BannerOnAdClickedEvent() {
    Log::Info("BannerOnAdClickedEvent");
}
void PloverDemoScript::BannerOnAdScreenPresentedEvent() {
    Log::Info("BannerOnAdScreenPresentedEvent");
}
void PloverDemoScript::BannerOnAdScreenDismissedEvent() {
    Log::Info("BannerOnAdScreenDismissedEvent");
}
void PloverDemoScript::BannerOnAdLeftApplicationEvent() {}

}  // namespace rb
