/*
 * Turns a press on a reward button into a rewarded video, or into a message that hides itself.
 */
#include "shell/ads/rewarded_video_request.h"

#include "platform/ads/ad_network.h"
#include "platform/core/bindings.h"
#include "shell/ads/game_container.h"

namespace rb {

RB_CLASS_DEF(RewardedVideoRequest)
RB_BINDABLE(RewardedVideoRequest, Watch);

void RewardedVideoRequest::Watch(int kind) {
    AdNetwork& ads = AdNetwork::Current();
    if (!ads.IsRewardedVideoAvailable()) {
        if (NoVideoMessage) {
            NoVideoMessage->SetActive(true);
            // Restarts the timer: with 2 s messages, a second press at 1.5 s keeps the text until
            // 3.5 s, not 2 s.
            StopRoutine("HideMessage");
            StartRoutine(HideMessage(), "HideMessage");
        }
        return;
    }
    // Must come before the show, as the close event reads it.
    GameContainer::enumset = static_cast<GameContainer::Reward_By_Kelo>(kind);
    ads.ShowRewardedVideo();
}

Routine RewardedVideoRequest::HideMessage() {
    co_await WaitRealtime(messageSeconds);
    // Checked again, as the object may have gone during the wait.
    if (NoVideoMessage) NoVideoMessage->SetActive(false);
}

}  // namespace rb
