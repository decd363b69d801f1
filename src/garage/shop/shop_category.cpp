#include "garage/shop/shop_category.h"

#include "garage/shop/btn_reference.h"
#include "platform/core/log.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

namespace {

using CV = CarCustomValues;
using P = CarPrefData;

const ShopCategory kCategories[] = {
    {ShopKind::BodyTexture, "Body_Texture", true, 9, &CV::Body_Texture, &P::selectedBodyTexture,
     &P::unlockedBodyTexture, &CV::bodyTexturePrice, &MianMenu::bodyTextureBuyBtn,
     &CV::ChangeBodyTexture, &CV::setBodyTexture, &CV::SaveBodyTexture, &CV::BodyTextureIndex},
    {ShopKind::WheelTexture, "Wheel_Texture", true, 11, &CV::Wheel_Texture,
     &P::selectedwheelTexture, &P::unlockwheelTexture, &CV::wheelTexturePrice,
     &MianMenu::bodyWheelBuyBtn, &CV::ChangeWheelTexture, &CV::setWheelTexture,
     &CV::SaveWheelTexture, &CV::WheelTextureIndex},
    {ShopKind::RimTexture, "Rim_Texture", true, 11, &CV::Rim_Texture, &P::selectedRimTexture,
     &P::unlockedRimTexture, &CV::rimTexturePrice, &MianMenu::bodyRimBuyBtn, &CV::ChangeRimTexture,
     &CV::setRimTexture, &CV::SaveRimTexture, &CV::RimTextureIndex},
    {ShopKind::FrontBumper, "Front_Bumpers", false, 5, &CV::Front_Bumpers, &P::selectedFrontBumpers,
     &P::unlockedFrontBumper, &CV::frontbumperPrice, &MianMenu::FrontBumperBuyBtn,
     &CV::ChangeSelectedFrontBumper, &CV::setFrontBumper, &CV::SaveFrontBumper,
     &CV::FrontBumperIndex},
    {ShopKind::Hood, "Front_Hood", false, 5, &CV::Front_Hood, &P::selectedHoods, &P::unlockedHoods,
     &CV::HoodPrice, &MianMenu::HoodsBtn, &CV::ChangeSelectedHoods, &CV::setHood, &CV::SaveHood,
     &CV::HoodIndex},
    {ShopKind::RearBumper, "Rear_Bumpers", false, 5, &CV::Rear_Bumpers, &P::selectedRearBumpers,
     &P::unlockedRearBumpers, &CV::RearbumperPrice, &MianMenu::RearBumperBuyBtn,
     &CV::ChangeSelectedRareBumper, &CV::setRearBumper, &CV::SaveRearBumper, &CV::RearBumperIndex},
    {ShopKind::RoofCage, "Roof_Cages", false, 5, &CV::Roof_Cages, &P::selectedRoofCages,
     &P::unlockedRoofCages, &CV::RoofCagesPrice, &MianMenu::RoofCagesBuyBtn,
     &CV::ChangeSelectedRoofCages, &CV::setRoofCages, &CV::SaveRoofCages, &CV::RoofCagesIndex},
    {ShopKind::RoofLight, "Roof_Light", false, 10, &CV::Roof_Light, &P::selectedLight,
     &P::unlockedLight, &CV::LightPrice, &MianMenu::LightBuyBtn, &CV::ChangeSelectedLights,
     &CV::setLights, &CV::SaveLights, &CV::LightIndex},
};

}  // namespace

const ShopCategory& Category(ShopKind kind) {
    return kCategories[static_cast<int>(kind)];
}

CarCustomValues* ShopCar() {
    VehicleController* vehicle = VehicleManager::ActiveVehicle();
    CarCustomValues* cv = vehicle ? vehicle->gameObject().GetComponent<CarCustomValues>() : nullptr;
    if (!cv) Log::Error("Shop: no car on show");
    return cv;
}

BtnReference* FindShopItem(const ShopCategory& c, CarCustomValues& cv, int i) {
    const std::vector<Ref<GameObject>>& items = cv.*c.items;
    if (i < 0 || i >= static_cast<int>(items.size()) || !items[i]) return nullptr;
    return items[i]->GetComponent<BtnReference>();
}

BtnReference* ShopItem(const ShopCategory& c, CarCustomValues& cv, int i) {
    BtnReference* item = FindShopItem(c, cv, i);
    if (!item) Log::Error(Cat("Shop: no item ", i, " in ", c.name));
    return item;
}

}  // namespace rb
