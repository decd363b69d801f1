#pragma once
// The eight kinds of item the shop sells, as the one table of them: where each kind's
// items, choice, bought list and price live on the car, which menu button buys it, which
// arrows browse it and where its browse starts and ends, how an item is shown, chosen
// and recorded as bought, and the names of the operations the garage's buttons bind.
// The garage scene adds only each kind's look and its place on screen.

#include <span>
#include <vector>

#include "garage/custom/car_custom_values.h"
#include "garage/menu/mian_menu.h"

namespace rb {

class BtnReference;
class KELO_Customizatoin;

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
inline constexpr int kShopKindCount = 8;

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

    // Browsing, on the shop controller: the index a garage starts at (each load of it
    // starts afresh) and the arrows, whose operations are Change_<code>_R and _L.
    int start;
    const char* code;
    Ref<GameObject> KELO_Customizatoin::*right;
    Ref<GameObject> KELO_Customizatoin::*left;
    // The other operations the garage's buttons bind: open the panel and tap an item
    // on the shop controller (`alsoTap`, when set, taps alike), buy on the buy button.
    const char* openOp;
    const char* tapOp;
    const char* alsoTap;
    const char* buyOp;
};

// The table, in ShopKind order.
std::span<const ShopCategory> ShopCategories();
const ShopCategory& Category(ShopKind kind);

// The car on show: the active vehicle's CarCustomValues, or null (logged).
CarCustomValues* ShopCar();
// The BtnReference of item i of the kind's list on `cv`, or null (logged) when the
// list has no such item or the item carries none.
BtnReference* ShopItem(const ShopCategory& c, CarCustomValues& cv, int i);
// The same without the logged line, for callers that sum up many misses in one.
BtnReference* FindShopItem(const ShopCategory& c, CarCustomValues& cv, int i);

}  // namespace rb
