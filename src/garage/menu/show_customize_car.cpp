/*
 * Puts the menu's current car on show when a shop panel opens, then adjusts the body material of
 * the active vehicle. The two steps are independent: the second runs even when there is no menu or
 * garage.
 */
#include "garage/menu/show_customize_car.h"

#include "garage/custom/car_custom_values.h"
#include "garage/menu/grage_manager.h"
#include "garage/menu/mian_menu.h"
#include "platform/core/log.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

void ShowCustomizeCar::OnActivate() {
    MianMenu* menu = MianMenu::Instance.get();
    // The list assigned to the menu comes first; the shared GrageManager is used only when the
    // menu has none.
    GrageManager* garage =
        menu && menu->GMAnager ? menu->GMAnager.get() : GrageManager::Instance.get();
    if (menu && garage) {
        // Hiding all cars first keeps the chosen one alone. An index outside the list therefore
        // leaves no car showing, and is logged.
        garage->DisableSelectedCar();
        const int i = menu->CurCarIndex;
        if (i >= 0 && i < static_cast<int>(garage->PlayerCars.size()) && garage->PlayerCars[i])
            garage->PlayerCars[i]->SetActive(true);
        else
            Log::Error(Cat("ShowCustomizeCar: no car ", i, " in the garage list"));
    }
    VehicleController* vehicle = VehicleManager::ActiveVehicle();
    auto* cv = vehicle ? vehicle->gameObject().GetComponent<CarCustomValues>() : nullptr;
    // A car that owns no body texture shows its bare paint in the shop.
    if (cv && cv->PrefDataInstance.unlockedBodyTexture.empty() && !cv->BodyMat.empty() &&
        cv->BodyMat[0])
        cv->BodyMat[0]->mainTexture = nullptr;
}

}  // namespace rb
