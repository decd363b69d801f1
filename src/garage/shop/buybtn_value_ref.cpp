#include "garage/shop/buybtn_value_ref.h"

#include <string>

#include "garage/menu/coin_purchase.h"
#include "garage/shop/btn_reference.h"
#include "platform/core/bindings.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace rb {

RB_CLASS_DEF(BuybtnValueRef)

namespace {

// The buy operations, under the names the table of kinds gives them.
struct BuyOperations {
    BuyOperations() {
        for (const ShopCategory& c : ShopCategories()) {
            const ShopKind kind = c.kind;
            Bindings::Register(
                {"BuybtnValueRef", c.buyOp, false,
                 [kind](Behaviour& b, int) { static_cast<BuybtnValueRef&>(b).Buy(kind); },
                 detail::InstanceGetter<BuybtnValueRef>()});
        }
    }
};
const BuyOperations kBuyOperations;

}  // namespace

void BuybtnValueRef::SetBtnState(int price, bool isUnlocked, bool isSelected, int index) {
    Index = index;
    Unlocked = isUnlocked;
    itemPrice = price;
    if (isUnlocked) {
        if (LockIcon) LockIcon->SetActive(false);
        if (PriceText) PriceText->text.clear();
        if (BoughtOrNotText) BoughtOrNotText->text = isSelected ? "SELECTED" : "Select";
    } else {
        if (LockIcon) LockIcon->SetActive(true);
        if (PriceText) PriceText->text = std::to_string(price);
        if (BoughtOrNotText) BoughtOrNotText->text = "Buy";
    }
}

bool BuybtnValueRef::DetectMoney() {
    if (!CoinsCover(itemPrice)) {
        Log::Info("Not Enough Coins ");
        Log::Info("aldkjfaldskjfNot Enough Coins ");
        return false;
    }
    Log::Info(std::to_string(TakeCoins(itemPrice)));
    return true;
}

void BuybtnValueRef::Buy(ShopKind kind) {
    const ShopCategory& c = Category(kind);
    CarCustomValues* cv = ShopCar();
    if (!cv) return;
    // The record takes what the car shows. A body showing its paint shows no texture,
    // so the texture this button stands for goes on first: the record then holds that
    // texture rather than texture -1.
    auto select = [&] {
        if (c.texture && cv->*c.shown < 0) (cv->*c.display)(Index);
        (cv->*c.select)();
    };
    if (!Unlocked) {
        // Refused early when short of coins; otherwise the item goes into the car's
        // file first and is paid for after.
        if (Prefs::GetInt("Coin") < itemPrice) {
            DetectMoney();
            return;
        }
        if (!RecordPurchase(*cv, c.name, [&] {
                select();
                (cv->*c.recordBought)();
            }))
            return;
        DetectMoney();
        if (BtnReference* item = ShopItem(c, *cv, Index)) item->isUnlocked = true;
    } else {
        select();
    }
    SetBtnState(itemPrice, true, true, Index);
}

void BuybtnValueRef::BodytextureBuyBtn() {
    Buy(ShopKind::BodyTexture);
}
void BuybtnValueRef::WheeltextureBuyBtn() {
    Buy(ShopKind::WheelTexture);
}
void BuybtnValueRef::RimtextureBuyBtn() {
    Buy(ShopKind::RimTexture);
}
void BuybtnValueRef::FrontBumperBuyBtn() {
    Buy(ShopKind::FrontBumper);
}
void BuybtnValueRef::HoodsBuyBtn() {
    Buy(ShopKind::Hood);
}
void BuybtnValueRef::RearBumperBuyBtn() {
    Buy(ShopKind::RearBumper);
}
void BuybtnValueRef::RoofCageBuyBtn() {
    Buy(ShopKind::RoofCage);
}
void BuybtnValueRef::LightsBuyBtn() {
    Buy(ShopKind::RoofLight);
}

void BuybtnValueRef::SaveTexture() {
    if (CarCustomValues* cv = ShopCar()) cv->SaveTyre();
}
void BuybtnValueRef::SaveWheel() {
    if (CarCustomValues* cv = ShopCar()) cv->SaveWheelTexture();
}
void BuybtnValueRef::SaveRim() {
    if (CarCustomValues* cv = ShopCar()) cv->SaveRimTexture();
}
void BuybtnValueRef::saveColor() {
    if (CarCustomValues* cv = ShopCar()) cv->SaveSpoiler();
}
void BuybtnValueRef::SaveCaliperColor() {
    if (CarCustomValues* cv = ShopCar()) cv->SaveTyre();
}
void BuybtnValueRef::save() {
    if (CarCustomValues* cv = ShopCar()) cv->SaveSpoiler();
}

}  // namespace rb
