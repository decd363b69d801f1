/*
 * Splits a coin purchase into three steps meant to run in order: CoinsCover checks the balance,
 * RecordPurchase saves the changed record, and TakeCoins charges the price.
 */
#include "garage/menu/coin_purchase.h"

#include "garage/custom/car_custom_values.h"
#include "garage/menu/mian_menu.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace rb {

bool CoinsCover(int price) {
    if (Prefs::GetInt("Coin") >= price) return true;
    MianMenu* menu = MianMenu::Instance.get();
    if (menu && menu->notEnoughCoins) menu->notEnoughCoins->SetActive(true);
    return false;
}

bool RecordPurchase(CarCustomValues& car, std::string_view what,
                    const std::function<void()>& change) {
    // The copy covers only PrefDataInstance, so change must keep to that record for a failed save
    // to be undone in full.
    CarPrefData before = car.PrefDataInstance;
    change();
    if (car.SaveRecordNow()) return true;
    car.PrefDataInstance = std::move(before);
    Log::Error(Cat("Garage: the ", what, " for ", car.JasonName,
                   " cannot be kept in its save file, so it is not sold and nothing is charged"));
    return false;
}

// The balance is not checked here: 250 less 100 leaves 150, but 50 would leave -50, so CoinsCover
// has to pass first.
int TakeCoins(int price) {
    const int left = Prefs::GetInt("Coin") - price;
    Prefs::SetInt("Coin", left);
    if (MianMenu* menu = MianMenu::Instance.get()) menu->UpdateCoins();
    return left;
}

}  // namespace rb
