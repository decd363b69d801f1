/*
 * Hides all cars, then enables the equipped one, since enabling alone hides nothing.
 */
#include "garage/menu/show_selected_car.h"

#include "garage/menu/grage_manager.h"

namespace rb {

void ShowSelectedCar::OnActivate() {
    if (GrageManager* garage = GrageManager::Instance.get()) {
        garage->DisableSelectedCar();
        garage->enableSelectedCar();
    }
}

}  // namespace rb
