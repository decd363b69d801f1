/*
 * Compares the active jeep's fuel and damage with set thresholds each frame, watches for the end
 * of a boost, and shows the matching offer.
 */
#include "gameplay/manager/video_offers.h"

#include "gameplay/manager/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

RB_CLASS_DEF(VideoOffers)

namespace {
void Show(const Ref<GameObject>& o) {
    if (GameObject* g = o.get(); g && !g->activeSelf()) g->SetActive(true);
}
}  // namespace

void VideoOffers::PerFrame() {
    const VehicleController* vc = VehicleManager::ActiveVehicle();
    const GameManager* gm = GameManager::Instance.get();
    if (!vc || !gm) return;
    // Without a gauge the tank counts as 60, so at a share of 0.2 the offer appears below 12.
    float tank = 60;
    if (const ui::Slider* gauge = gm->FuleSlider.get()) tank = gauge->maxValue();
    if (vc->fuelModule.fuelAmount < tank * lowFuelShare) Show(fuel);
    if (vc->damageModule.damage >= damaged) Show(repair);
    // Catches the one frame where a boost has ended, so the flag must be stored after this test.
    if (wasBoosting_ && !gm->isBoosting) Show(boost);
    wasBoosting_ = gm->isBoosting;
}

}  // namespace rb
