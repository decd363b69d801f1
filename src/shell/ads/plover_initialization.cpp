/*
 * Brings the advertising network up in two stages: OnCreate starts it and requests the banner,
 * while the first interstitial waits for the completion event.
 */
#include "shell/ads/plover_initialization.h"

#include "platform/ads/ad_network.h"
#include "platform/core/log.h"

namespace rb {

void PloverInitialization::OnCreate() {
    AdNetwork& ads = AdNetwork::Current();
    ads.Initialize(AdNetwork::ApplicationKey(),
                   {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
    ads.LoadBanner(BannerSize::Adaptive, BannerPosition::Top);
    // Follows LoadBanner directly, without waiting for the bannerLoaded event.
    ads.DisplayBanner();
}

void PloverInitialization::OnActivate() {
    // The network outlives this scene: a handler of a destroyed instance does nothing.
    AdNetwork::Current().events.initializationCompleted.Subscribe(
        [self = Ref<PloverInitialization>(this)] {
            if (PloverInitialization* s = self.get()) s->SdkInitializationCompletedEvent();
        });
}

void PloverInitialization::SdkInitializationCompletedEvent() {
    Log::Info("advertising network initialization completed");
    AdNetwork& ads = AdNetwork::Current();
    ads.SetPauseGame(true);
    // Only the first load: PloverDemoScript asks for the later ones after a close or a failure.
    ads.LoadInterstitial();
}

}  // namespace rb
