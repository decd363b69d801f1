/*
 * Keeps what differs between the kinds of shop item as one row each, so that the shop controller
 * and the buy button can use the same routine for every kind. Rows hold pointers to members, not
 * objects: a caller takes the row from Category and the car from ShopCar, applies one to the
 * other, and finds a single item with ShopItem. The table is fixed at compile time, and the
 * asserts after it stop the build if a row is missing or out of order.
 */
#include "garage/shop/shop_category.h"

#include <iterator>

#include "garage/shop/btn_reference.h"
#include "garage/shop/kelo_customizatoin.h"
#include "platform/core/log.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

namespace {

using CV = CarCustomValues;
using P = CarPrefData;
using K = KELO_Customizatoin;

// Fields must follow the order in which ShopCategory declares them, as designated initialisers
// require; one left out would become zero or null. start and last shape the browse: a hood begins
// at 1 and its right arrow hides at 5, while body textures run to 9. The operation names and code
// are what buttons bind, so a changed spelling here cuts off the buttons that use the old one.
constexpr ShopCategory kCategories[] = {
    {.kind = ShopKind::BodyTexture,
     .name = "Body_Texture",
     .texture = true,
     .last = 9,
     .items = &CV::Body_Texture,
     .choice = &P::selectedBodyTexture,
     .bought = &P::unlockedBodyTexture,
     .price = &CV::bodyTexturePrice,
     .buyButton = &MianMenu::bodyTextureBuyBtn,
     .display = &CV::ChangeBodyTexture,
     .select = &CV::setBodyTexture,
     .recordBought = &CV::SaveBodyTexture,
     .shown = &CV::BodyTextureIndex,
     .start = 1,
     .code = "BT",
     .right = &K::R_BT,
     .left = &K::L_BT,
     .openOp = "OpenBodyTextureChangingPanel",
     .tapOp = "ChangeBodyTexture",
     .alsoTap = nullptr,
     .buyOp = "BodytextureBuyBtn"},
    {.kind = ShopKind::WheelTexture,
     .name = "Wheel_Texture",
     .texture = true,
     .last = 11,
     .items = &CV::Wheel_Texture,
     .choice = &P::selectedwheelTexture,
     .bought = &P::unlockwheelTexture,
     .price = &CV::wheelTexturePrice,
     .buyButton = &MianMenu::bodyWheelBuyBtn,
     .display = &CV::ChangeWheelTexture,
     .select = &CV::setWheelTexture,
     .recordBought = &CV::SaveWheelTexture,
     .shown = &CV::WheelTextureIndex,
     .start = 0,
     .code = "WT",
     .right = &K::R_WT,
     .left = &K::L_WT,
     .openOp = "OpenWheelTextureChangingPanel",
     .tapOp = "ChangeWheelTexture",
     .alsoTap = "ChangeWheelColor",
     .buyOp = "WheeltextureBuyBtn"},
    {.kind = ShopKind::RimTexture,
     .name = "Rim_Texture",
     .texture = true,
     .last = 11,
     .items = &CV::Rim_Texture,
     .choice = &P::selectedRimTexture,
     .bought = &P::unlockedRimTexture,
     .price = &CV::rimTexturePrice,
     .buyButton = &MianMenu::bodyRimBuyBtn,
     .display = &CV::ChangeRimTexture,
     .select = &CV::setRimTexture,
     .recordBought = &CV::SaveRimTexture,
     .shown = &CV::RimTextureIndex,
     .start = 0,
     .code = "RT",
     .right = &K::R_RT,
     .left = &K::L_RT,
     .openOp = "OpenRimTextureChangingPanel",
     .tapOp = "ChangeRimTexture",
     .alsoTap = "ChangeRimColor",
     .buyOp = "RimtextureBuyBtn"},
    {.kind = ShopKind::FrontBumper,
     .name = "Front_Bumpers",
     .texture = false,
     .last = 5,
     .items = &CV::Front_Bumpers,
     .choice = &P::selectedFrontBumpers,
     .bought = &P::unlockedFrontBumper,
     .price = &CV::frontbumperPrice,
     .buyButton = &MianMenu::FrontBumperBuyBtn,
     .display = &CV::ChangeSelectedFrontBumper,
     .select = &CV::setFrontBumper,
     .recordBought = &CV::SaveFrontBumper,
     .shown = &CV::FrontBumperIndex,
     .start = 1,
     .code = "FB",
     .right = &K::R_FB,
     .left = &K::L_FB,
     .openOp = "OpenFrontBumperChangingPanel",
     .tapOp = "ChangeFrontBumper",
     .alsoTap = nullptr,
     .buyOp = "FrontBumperBuyBtn"},
    {.kind = ShopKind::Hood,
     .name = "Front_Hood",
     .texture = false,
     .last = 5,
     .items = &CV::Front_Hood,
     .choice = &P::selectedHoods,
     .bought = &P::unlockedHoods,
     .price = &CV::HoodPrice,
     .buyButton = &MianMenu::HoodsBtn,
     .display = &CV::ChangeSelectedHoods,
     .select = &CV::setHood,
     .recordBought = &CV::SaveHood,
     .shown = &CV::HoodIndex,
     .start = 1,
     .code = "HD",
     .right = &K::R_HD,
     .left = &K::L_HD,
     .openOp = "OpenHoodChangingPanel",
     .tapOp = "ChangeHoods",
     .alsoTap = nullptr,
     .buyOp = "HoodsBuyBtn"},
    {.kind = ShopKind::RearBumper,
     .name = "Rear_Bumpers",
     .texture = false,
     .last = 5,
     .items = &CV::Rear_Bumpers,
     .choice = &P::selectedRearBumpers,
     .bought = &P::unlockedRearBumpers,
     .price = &CV::RearbumperPrice,
     .buyButton = &MianMenu::RearBumperBuyBtn,
     .display = &CV::ChangeSelectedRareBumper,
     .select = &CV::setRearBumper,
     .recordBought = &CV::SaveRearBumper,
     .shown = &CV::RearBumperIndex,
     .start = 1,
     .code = "RB",
     .right = &K::R_RB,
     .left = &K::L_RB,
     .openOp = "OpenRareBumperChangingPanel",
     .tapOp = "ChangeRearBumper",
     .alsoTap = nullptr,
     .buyOp = "RearBumperBuyBtn"},
    {.kind = ShopKind::RoofCage,
     .name = "Roof_Cages",
     .texture = false,
     .last = 5,
     .items = &CV::Roof_Cages,
     .choice = &P::selectedRoofCages,
     .bought = &P::unlockedRoofCages,
     .price = &CV::RoofCagesPrice,
     .buyButton = &MianMenu::RoofCagesBuyBtn,
     .display = &CV::ChangeSelectedRoofCages,
     .select = &CV::setRoofCages,
     .recordBought = &CV::SaveRoofCages,
     .shown = &CV::RoofCagesIndex,
     .start = 1,
     .code = "RC",
     .right = &K::R_RC,
     .left = &K::L_RC,
     .openOp = "OpenRoofCagesChangingPanel",
     .tapOp = "ChangeRoofCages",
     .alsoTap = nullptr,
     .buyOp = "RoofCageBuyBtn"},
    {.kind = ShopKind::RoofLight,
     .name = "Roof_Light",
     .texture = false,
     .last = 10,
     .items = &CV::Roof_Light,
     .choice = &P::selectedLight,
     .bought = &P::unlockedLight,
     .price = &CV::LightPrice,
     .buyButton = &MianMenu::LightBuyBtn,
     .display = &CV::ChangeSelectedLights,
     .select = &CV::setLights,
     .recordBought = &CV::SaveLights,
     .shown = &CV::LightIndex,
     .start = 1,
     .code = "RL",
     .right = &K::R_RL,
     .left = &K::L_RL,
     .openOp = "OpenLightChangingPanel",
     .tapOp = "ChangeLights",
     .alsoTap = nullptr,
     .buyOp = "LightsBuyBtn"},
};
// The array takes its length from its rows, so a missing or extra row fails here. kShopKindCount
// is written by hand: a new kind needs its enumerator, a higher count and a row together.
static_assert(std::size(kCategories) == kShopKindCount);

// Compares each row's kind with its position. With the Hood and RearBumper rows swapped, position
// 4 would hold kind 5 and the result would be false.
constexpr bool InKindOrder() {
    for (int i = 0; i < kShopKindCount; ++i)
        if (kCategories[i].kind != static_cast<ShopKind>(i)) return false;
    return true;
}
static_assert(InKindOrder(), "Category(kind) indexes the table by kind");

}  // namespace

// A plain array lookup without a range check, so kind must be one of the enumerators. The row is
// static, so the reference may be kept.
const ShopCategory& Category(ShopKind kind) {
    return kCategories[static_cast<int>(kind)];
}

// The span views the static table and stays valid for the whole run.
std::span<const ShopCategory> ShopCategories() {
    return kCategories;
}

// Looks the car up afresh on each call, so a change of vehicle is followed. No active vehicle and
// a vehicle without CarCustomValues give the same log line and null, at which callers stop.
CarCustomValues* ShopCar() {
    VehicleController* vehicle = VehicleManager::ActiveVehicle();
    CarCustomValues* cv = vehicle ? vehicle->gameObject().GetComponent<CarCustomValues>() : nullptr;
    if (!cv) Log::Error("Shop: no car on show");
    return cv;
}

BtnReference* FindShopItem(const ShopCategory& c, CarCustomValues& cv, int i) {
    const std::vector<Ref<GameObject>>& items = cv.*c.items;
    // The index may come from a car's record and be any number, so the bounds are tested before
    // the slot is read. For a list of six, -1 and 6 both give null, as does an empty slot between
    // them.
    if (i < 0 || i >= static_cast<int>(items.size()) || !items[i]) return nullptr;
    return items[i]->GetComponent<BtnReference>();
}

// Suits a lookup where each miss deserves its own line, such as the chosen item; OpenPanel goes
// through the bought list with FindShopItem instead.
BtnReference* ShopItem(const ShopCategory& c, CarCustomValues& cv, int i) {
    BtnReference* item = FindShopItem(c, cv, i);
    if (!item) Log::Error(Cat("Shop: no item ", i, " in ", c.name));
    return item;
}

}  // namespace rb
