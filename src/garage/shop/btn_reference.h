#pragma once
// One shop item: its place in its list, whether the player owns it, and the price the
// shop copied onto it when its panel opened.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace rb {

class BtnReference : public Behaviour {
    RB_CLASS(BtnReference)
  public:
    int index = 0;
    bool isUnlocked = false;
    int price = 0;
    Ref<GameObject> LockBtn;  // not used by the shop
};

}  // namespace rb
