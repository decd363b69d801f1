#pragma once
// UnlockManager: one garage car's price, purchase key and lock state, and its four
// ratings for the rating bars. A car is usable when IsUnlocked is set (free
// from the start, or unlocked by a video for one drive) or its purchase key reads
// above 0 (bought).

#include <string>

#include "platform/core/behaviour.h"

namespace rb {

class UnlockManager : public Behaviour {
    RB_CLASS_DECL(UnlockManager)
  public:
    std::string PrefValue;
    bool IsUnlocked = false;
    int price = 0;
    int SpeedText = 0;
    int HandlingText = 0;
    int GripText = 0;
    int TorqueText = 0;

    bool checkIsUnlock() const;
    void BuyCar();

  protected:
    void OnCreate() override;
    void OnActivate() override;

  private:
    void Unlocked();
    void Lock();
    void DetectMoney(int mony);
};

}  // namespace rb
