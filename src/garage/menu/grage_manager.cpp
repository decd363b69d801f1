/*
 * Holds the garage's cars and maps the saved "PlayerCarNumber" to one of them. EquippedCar does
 * the checked lookup for both the first frame and enableSelectedCar, which activate the car and
 * copy its number into the menu. Enabling a car hides no other, so callers that switch cars run
 * DisableSelectedCar first.
 */
#include "garage/menu/grage_manager.h"

#include "garage/menu/mian_menu.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace rb {

RB_CLASS_DEF(GrageManager)

void GrageManager::OnCreate() {
    if (Instance && Instance.get() != this) {
        Destroy(this);
        return;
    }
    Instance = this;
}

GameObject* GrageManager::EquippedCar(int& number) const {
    // The caller's number is written even when the lookup then fails, so it may be used only after
    // a non-null result.
    number = Prefs::GetInt("PlayerCarNumber");
    if (number < 0 || number >= static_cast<int>(PlayerCars.size()) || !PlayerCars[number]) {
        Log::Error(Cat("GrageManager: no car ", number, " in PlayerCars"));
        return nullptr;
    }
    return PlayerCars[number].get();
}

void GrageManager::OnFirstFrame() {
    int number = 0;
    GameObject* car = EquippedCar(number);
    if (!car) return;
    MianMenu* menu = MianMenu::Instance.get();
    // Set before the car is activated, so code that runs on activation and asks the menu for the
    // shown index gets this car.
    if (menu) menu->CurCarIndex = number;
    car->SetActive(true);
    if (menu) menu->ShowRatings(number);
}

void GrageManager::DisableSelectedCar() {
    for (const Ref<GameObject>& car : PlayerCars)
        if (car) car->SetActive(false);
}

void GrageManager::enableSelectedCar() {
    int number = 0;
    GameObject* car = EquippedCar(number);
    if (!car) return;
    car->SetActive(true);
    if (MianMenu* menu = MianMenu::Instance.get()) menu->CurCarIndex = number;
}

}  // namespace rb
