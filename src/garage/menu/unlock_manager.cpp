#include "garage/menu/unlock_manager.h"

#include "garage/custom/video_unlock.h"
#include "garage/menu/mian_menu.h"
#include "platform/core/bindings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace rb {

RB_CLASS_DEF(UnlockManager)
RB_BINDABLE(UnlockManager, BuyCar);

namespace {

// Spending a video unlock clears the flag of the car that carries one.
void ClearFlag(GameObject& car) {
    if (auto* unlock = car.GetComponent<UnlockManager>()) unlock->IsUnlocked = false;
}

}  // namespace

void UnlockManager::OnCreate() {
    VideoUnlock::ClearUnlockFlag = ClearFlag;
}

void UnlockManager::OnActivate() {
    if (checkIsUnlock())
        Unlocked();
    else
        Lock();
}

bool UnlockManager::checkIsUnlock() const {
    return IsUnlocked || Prefs::GetInt(PrefValue) > 0;
}

void UnlockManager::Unlocked() {
    IsUnlocked = true;
    if (MianMenu* menu = MianMenu::Instance.get()) menu->EnableEquipBtn();
}

void UnlockManager::Lock() {
    if (MianMenu* menu = MianMenu::Instance.get()) menu->EnablePurchaseBtn(price);
}

void UnlockManager::BuyCar() {
    const int coins = Prefs::GetInt("Coin");
    MianMenu* menu = MianMenu::Instance.get();
    if (coins < price) {
        if (menu && menu->notEnoughCoins) menu->notEnoughCoins->SetActive(true);
        return;
    }
    DetectMoney(coins);
    Unlocked();
    if (menu) menu->UpdateCoins();
}

void UnlockManager::DetectMoney(int mony) {
    // One write: a kill can take both or neither, never the coins without the car.
    Prefs::SetInts({{"Coin", mony - price}, {PrefValue, 1}});
    Log::Info(Cat("Bought ", PrefValue, " for ", price));
}

}  // namespace rb
