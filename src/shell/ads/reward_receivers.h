#pragma once
// Who receives the rewards of a rewarded video besides the coin balance: the gameplay
// controller (boost, fuel, repair, the doubled mission rewards) and the garage menu
// (the one-drive car unlock). The dispatch skips a receiver's steps while it is
// absent from the current scene.
//
// The gameplay controller implements GameplayRewardReceiver and sets
// RewardReceivers::gameplay to itself when it registers; an instance destroyed with
// its scene reads as absent. The garage menu implements CarRewardReceiver; the
// dispatch finds it through MianMenu::Instance.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace rb {

class GameplayRewardReceiver {
public:
    virtual ~GameplayRewardReceiver() = default;
    virtual void Nos_Reward() = 0;
    virtual void Fuel_Reward() = 0;
    virtual void Repair_Reward() = 0;
    // The win panels' reward labels and double-reward offers; null when unset.
    virtual ui::Text* RewardCpLabel() = 0;
    virtual ui::Text* RewardTimeLabel() = 0;
    virtual GameObject* xCPObject() = 0;
    virtual GameObject* xTimeObject() = 0;
};

class CarRewardReceiver {
public:
    virtual ~CarRewardReceiver() = default;
    virtual void GiveCarReward() = 0;
};

struct RewardReceivers {
    // A behaviour that is also a GameplayRewardReceiver.
    static inline Ref<Behaviour> gameplay;

    static GameplayRewardReceiver* Gameplay() {
        return dynamic_cast<GameplayRewardReceiver*>(gameplay.get());
    }
};

}  // namespace rb
