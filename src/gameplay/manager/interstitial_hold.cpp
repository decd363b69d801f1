#include "gameplay/manager/interstitial_hold.h"

#include "gameplay/manager/game_manager.h"
#include "platform/ads/ad_network.h"
#include "platform/core/log.h"

namespace rb {

namespace {

// The controller of the scene the hold began in: a hold outlives neither its scene
// nor a later load of the same scene.
Ref<GameManager>& HeldBy() {
    static Ref<GameManager> held;
    return held;
}

bool& DueFlag() {
    static bool due = false;
    return due;
}

}  // namespace

void InterstitialHold::MissionStarted() {
    HeldBy() = GameManager::Instance.get();
    DueFlag() = false;
}

void InterstitialHold::MissionEnded() {
    HeldBy().reset();
    DueFlag() = false;
}

bool InterstitialHold::Holding() {
    const GameManager* held = HeldBy().get();
    return held && held == GameManager::Instance.get();
}

bool InterstitialHold::Due() {
    return Holding() && DueFlag();
}

void InterstitialHold::ShowIfReady() {
    if (Holding()) {
        if (!DueFlag()) Log::Info("an interstitial waits for the mission's end");
        DueFlag() = true;
        return;
    }
    AdNetwork& ads = AdNetwork::Current();
    if (ads.IsInterstitialReady()) ads.ShowInterstitial();
}

}  // namespace rb
