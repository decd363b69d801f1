#pragma once
// The eight kinds of item the shop sells, as one table: where each kind's items,
// choice, bought list and price live on the car, which menu button buys it, and how an
// item is shown, chosen and recorded as bought.

#include <span>
#include <vector>

#include "garage/custom/car_custom_values.h"
#include "garage/menu/mian_menu.h"

namespace rb {

class BtnReference;

enum class ShopKind {
    BodyTexture,
    WheelTexture,
    RimTexture,
    FrontBumper,
    Hood,
    RearBumper,
    RoofCage,
    RoofLight
};

struct ShopCategory {
    ShopKind kind;
    const char* name;
    bool texture;  // texture kinds select through the car; part kinds set the choice
    int last;      // the highest index the arrows reach
    std::vector<Ref<GameObject>> CarCustomValues::*items;
    int CarPrefData::*choice;
    std::vector<int> CarPrefData::*bought;
    int CarCustomValues::*price;
    Ref<GameObject> MianMenu::*buyButton;
    void (CarCustomValues::*display)(int);
    void (CarCustomValues::*select)();
    void (CarCustomValues::*recordBought)();
    int CarCustomValues::*shown;  // the display index: what the car shows of this kind
};

const ShopCategory& Category(ShopKind kind);

// The car on show: the active vehicle's CarCustomValues, or null (logged).
CarCustomValues* ShopCar();
// The BtnReference of item i of the kind's list on `cv`, or null (logged) when the
// list has no such item or the item carries none.
BtnReference* ShopItem(const ShopCategory& c, CarCustomValues& cv, int i);
// The same without the logged line, for callers that sum up many misses in one.
BtnReference* FindShopItem(const ShopCategory& c, CarCustomValues& cv, int i);

}  // namespace rb
