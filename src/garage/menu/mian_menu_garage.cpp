// MianMenu's garage side: showing, browsing, buying, equipping and video-unlocking the
// cars of the garage list, and the buttons and bars that follow the car on show.

#include <string>

#include "garage/custom/car_custom_values.h"
#include "garage/menu/grage_manager.h"
#include "garage/menu/mian_menu.h"
#include "garage/menu/unlock_manager.h"
#include "platform/ads/ad_network.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "shell/ads/game_container.h"

namespace rb {

namespace {

// An unassigned object is skipped, so the button switching below needs no null checks of its own.
void Show(const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

void Interactable(const Ref<ui::Button>& b, bool on) {
    if (b) b->interactable = on;
}

// The label shows the whole number and the fill takes it as a share of 100: a rating of 75 reads
// "75" and fills 0.75 of the bar.
void Bar(const Ref<ui::Text>& label, const Ref<ui::Image>& fill, int value) {
    if (label) label->text = std::to_string(value);
    if (fill) fill->SetFillAmount(static_cast<float>(value) / 100.0f);
}

// The active vehicle comes from VehicleManager rather than from CurCarIndex; null means there is
// none.
GameObject* ActiveCar() {
    VehicleController* vehicle = VehicleManager::ActiveVehicle();
    return vehicle ? &vehicle->gameObject() : nullptr;
}

}  // namespace

// Points into the garage manager's own vector, so the result must not be kept across changes to
// the manager or its list.
const std::vector<Ref<GameObject>>* MianMenu::Cars() const {
    return GMAnager ? &GMAnager->PlayerCars : nullptr;
}

bool MianMenu::ShowCar(int i) {
    const std::vector<Ref<GameObject>>* cars = Cars();
    // The index is checked before anything is hidden, so a refused one leaves the present car on
    // show. An empty slot counts as no car.
    if (!cars || i < 0 || i >= static_cast<int>(cars->size()) || !(*cars)[i]) {
        Log::Error(Cat("MianMenu: no car ", i, " in the garage list"));
        return false;
    }
    // The wanted car is switched off along with the rest, so the activation below is a real change
    // even if it was already showing, and its activation hooks run again.
    for (const Ref<GameObject>& car : *cars)
        if (car) car->SetActive(false);
    // The menu index and the vehicle manager's index and overview are moved while the cars are
    // still off. Hooks that run on activation then see the new car, not the last one.
    CurCarIndex = i;
    GameObject& car = *(*cars)[i];
    VehicleManager::activeVehicleIndex = i;
    if (auto* vehicle = car.GetComponent<VehicleController>()) {
        // Current and previous are both set to the new vehicle, so the overview holds no
        // difference between them after a switch made here.
        VehicleManager::overview.current = vehicle;
        VehicleManager::overview.previous = vehicle;
    }
    car.SetActive(true);  // its UnlockManager switches the buttons
    ShowRatings(i);
    return true;
}

// Checks the index itself because GrageManager calls it directly on the first frame, without going
// through ShowCar. A car that has no UnlockManager leaves the bars as they were.
void MianMenu::ShowRatings(int i) {
    const std::vector<Ref<GameObject>>* cars = Cars();
    if (!cars || i < 0 || i >= static_cast<int>(cars->size()) || !(*cars)[i]) {
        Log::Error(Cat("MianMenu: no car ", i, " to show the ratings of"));
        return;
    }
    if (auto* unlock = (*cars)[i]->GetComponent<UnlockManager>())
        SetRatingBars(unlock->SpeedText, unlock->HandlingText, unlock->GripText,
                      unlock->TorqueText);
}

void MianMenu::CarSelection(int i) {
    ShowCar(i);
}

// Moves the browse position Car one step and shows that car. With three cars last is 2: a press at
// 1 moves to 2 and hides the right arrow, and a further press is logged and changes nothing.
// Without a list last is -1, so the press is refused as well.
void MianMenu::Change_Car_R() {
    const std::vector<Ref<GameObject>>* cars = Cars();
    const int last = cars ? static_cast<int>(cars->size()) - 1 : -1;
    if (Car < 0) return;
    // The arrow hides at the end; a press that gets through anyway stays on the list.
    if (Car + 1 > last) {
        Log::Error(Cat("MianMenu: no car to the right of ", Car));
        return;
    }
    ++Car;
    ShowCar(Car);
    // Having moved right, there is a car to the left again.
    Show(L_Car, true);
    if (Car >= last) {
        Show(R_Car, false);
        Show(L_Car, true);
    }
}

// Mirror of Change_Car_R: from 1 a press moves to 0 and hides the left arrow. A position past the
// end of the list, or a missing list, returns before anything is logged or moved.
void MianMenu::Change_Car_L() {
    const std::vector<Ref<GameObject>>* cars = Cars();
    const int last = cars ? static_cast<int>(cars->size()) - 1 : -1;
    if (Car > last) return;
    if (Car - 1 < 0) {
        Log::Error(Cat("MianMenu: no car to the left of ", Car));
        return;
    }
    --Car;
    ShowCar(Car);
    Show(R_Car, true);
    if (Car <= 0) {
        Show(L_Car, false);
        Show(R_Car, true);
    }
}

void MianMenu::SetRatingBars(int MaxSpeed, int Handling, int Grip, int Torque) {
    Bar(SpeedText, SpeedFill, MaxSpeed);
    Bar(HandlingText, HandlingFill, Handling);
    Bar(GripText, GripFill, Grip);
    Bar(TorqueText, TorqueFill, Torque);
}

// The look of a usable car. UnlockManager calls it when such a car is activated or bought, and
// EquipeBtn calls it too. It must set every object that EnablePurchaseBtn sets, since the car
// shown before may have left them the other way.
void MianMenu::EnableEquipBtn() {
    Show(EquipBtn, true);
    Show(StartBtn, true);
    Show(WatchAdsUL, false);
    Show(garbtn.twoS, true);
    Show(garbtn.threeS, true);
    Show(garbtn.oneS, true);
    Show(garbtn.oneN, false);
    Show(garbtn.twoN, false);
    Show(garbtn.threeN, false);
    Interactable(garbtn.oneP, true);
    Interactable(garbtn.twoP, true);
    Interactable(garbtn.threeP, true);
    Show(PurchaseBtn, false);
    Show(PurchaseCoinBar, false);
    Show(CarLockImage, false);
}

// The look of a locked car, switching the same objects as EnableEquipBtn in the opposite direction
// and writing the price. An object added to one of the two belongs in the other as well, or it
// keeps its state from car to car.
void MianMenu::EnablePurchaseBtn(int price) {
    Show(EquipBtn, false);
    Show(StartBtn, false);
    Show(WatchAdsUL, true);
    Show(garbtn.oneS, false);
    Show(garbtn.twoS, false);
    Show(garbtn.threeS, false);
    Show(garbtn.oneN, true);
    Show(garbtn.twoN, true);
    Show(garbtn.threeN, true);
    Interactable(garbtn.oneP, false);
    Interactable(garbtn.twoP, false);
    Interactable(garbtn.threeP, false);
    Show(PurchaseBtn, true);
    Show(PurchaseCoinBar, true);
    Show(CarLockImage, true);
    if (purchaseTxt) purchaseTxt->text = std::to_string(price);
}

// Only finds the car; BuyCar compares the coins with the price. On success it switches the buttons
// through EnableEquipBtn, and on a shortage it opens the notEnoughCoins panel.
void MianMenu::BuyBtn() {
    const std::vector<Ref<GameObject>>* cars = Cars();
    if (!cars || CurCarIndex < 0 || CurCarIndex >= static_cast<int>(cars->size()) ||
        !(*cars)[CurCarIndex]) {
        Log::Error(Cat("MianMenu: no car ", CurCarIndex, " to buy"));
        return;
    }
    if (auto* unlock = (*cars)[CurCarIndex]->GetComponent<UnlockManager>()) unlock->BuyCar();
}

void MianMenu::EquipeBtn() {
    // Stored before the panel is cycled, because enableSelectedCar reads the number back from the
    // preferences when the panel shows the equipped car.
    Prefs::SetInt("PlayerCarNumber", CurCarIndex);
    EnableEquipBtn();
    // Off and on again, so the panel's behaviours show the equipped car afresh.
    Show(GaragePanel, false);
    Show(GaragePanel, true);
}

void MianMenu::Start_WatchAds() {
    AdNetwork& ads = AdNetwork::Current();
    if (!ads.IsRewardedVideoAvailable()) {
        Show(InterNet, true);
        return;
    }
    // The reward kind is set before the video starts, so it is already in place when the reward
    // arrives. Without a video the method returns earlier and leaves the kind unchanged.
    GameContainer::enumset = GameContainer::Reward_By_Kelo::UnlockCar;
    ads.ShowRewardedVideo();
}

void MianMenu::GiveCarReward() {
    GameObject* car = ActiveCar();
    if (!car) {
        Log::Error("MianMenu: no car on show to unlock");
        return;
    }
    // This sets only the flag in memory; the purchase key that marks a bought car is not written
    // here.
    if (auto* unlock = car->GetComponent<UnlockManager>()) unlock->IsUnlocked = true;
    if (auto* cv = car->GetComponent<CarCustomValues>()) {
        Prefs::SetString(cv->JasonName, "Add");
        cv->PrefDataSave();
    }
    // The buttons are switched one by one because EnableEquipBtn would also hide the purchase
    // button and offer equipping.
    Show(StartBtn, true);
    Show(WatchAdsUL, false);
    Show(PurchaseCoinBar, false);
    // The car can be driven now: a lock over it would say otherwise. Buying it stays on
    // offer, so the purchase button keeps its state.
    Show(CarLockImage, false);
}

}  // namespace rb
