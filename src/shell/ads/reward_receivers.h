#pragma once
// Who receives the rewards of a rewarded video besides the coin balance: the gameplay
// controller (boost, fuel, repair, the doubled mission rewards) and the garage menu
// (the one-drive car unlock, its reward panel and coin labels). Each receiver sets
// its slot to itself when it registers; the dispatch knows only these interfaces and
// skips a receiver's steps while its slot is empty (a receiver destroyed with its
// scene reads as absent).

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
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
    // The garage's free-coins video was watched: its offer panel goes.
    virtual void CloseRewardPanel() = 0;
    // The coin labels show the balance now.
    virtual void UpdateCoins() = 0;
};

struct RewardReceivers {
    static inline Ref<GameplayRewardReceiver> gameplay;
    static inline Ref<CarRewardReceiver> car;

    static GameplayRewardReceiver* Gameplay() { return gameplay.get(); }
    static CarRewardReceiver* Car() { return car.get(); }
};

}  // namespace rb
