#pragma once
// What a reward button does: set the pending reward kind and ask for a rewarded
// video, or, when none is available, show a short message instead and set nothing.
// The gameplay HUD's fuel, boost and repair buttons and the win panels'
// double-reward buttons call Watch with their kind.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace rb {

class RewardedVideoRequest : public Behaviour {
    RB_CLASS_DECL(RewardedVideoRequest)
  public:
    Ref<GameObject> NoVideoMessage;
    float messageSeconds = 2;  // real seconds: win panels stop game time

    // `kind` is a value of GameContainer::Reward_By_Kelo.
    void Watch(int kind);

  private:
    Routine HideMessage();
};

}  // namespace rb
