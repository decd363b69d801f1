#pragma once
// The buy button of one shop panel. It stands for the item last opened, tapped or
// browsed to: "Buy" with the price for an item not owned, "Select" for an owned one,
// "SELECTED" for the one chosen. Pressing it selects an owned item for free, or pays
// the price and records the item as bought.

#include "garage/shop/shop_category.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace rb {

class BuybtnValueRef : public Behaviour {
    RB_CLASS_DECL(BuybtnValueRef)
  public:
    Ref<GameObject> LockIcon;
    Ref<ui::Text> PriceText;
    Ref<ui::Text> BoughtOrNotText;

    void SetBtnState(int price, bool isUnlocked, bool isSelected, int index);

    // Buys (or selects) the item the button stands for, of one kind. The garage's buy
    // buttons bind this under the names the table of kinds gives it; the named forms
    // below are the same operation.
    void Buy(ShopKind kind);

    void BodytextureBuyBtn();
    void WheeltextureBuyBtn();
    void RimtextureBuyBtn();
    void FrontBumperBuyBtn();
    void HoodsBuyBtn();
    void RearBumperBuyBtn();
    void RoofCageBuyBtn();
    void LightsBuyBtn();

    // Record-as-bought forwards to the car on show.
    void SaveTexture();
    void SaveWheel();
    void SaveRim();
    void saveColor();
    void SaveCaliperColor();
    void save();

    int index() const { return Index; }
    bool unlocked() const { return Unlocked; }

  private:
    bool DetectMoney();

    int Index = 0;
    bool Unlocked = false;
    int itemPrice = 0;
};

}  // namespace rb
