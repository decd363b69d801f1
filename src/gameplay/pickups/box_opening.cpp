/*
 * The steps that both box behaviours run on a touched box, as free functions without state of
 * their own: box and collider come from the caller, the coin balance lives in Prefs and the HUD is
 * reached through GameManager.
 */
#include "gameplay/pickups/box_opening.h"

#include "gameplay/manager/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/store/prefs.h"

namespace rb::pickups {

void ShutBox(GameObject& box, Collider& touched) {
    if (auto* c = box.GetComponent<BoxCollider>()) c->SetEnabled(false);
    touched.SetEnabled(false);
}

void ShowOpened(GameObject& box, std::string_view who) {
    if (box.childCount() < 2) {
        Log::Error(Cat(who, ": box ", box.name, " has ", box.childCount(),
                       " children; it needs an opened and a closed look"));
        return;
    }
    box.child(0)->SetActive(true);
    box.child(1)->SetActive(false);
}

// Changes the stored balance only; the HUD follows when RefreshCoins runs, so callers pay first
// and refresh after.
void AddCoins(int amount) {
    Prefs::SetInt("Coin", Prefs::GetInt("Coin") + amount);
}

void RefreshCoins(std::string_view who) {
    if (GameManager* gm = GameManager::Instance.get())
        gm->UpdateCoins();
    else
        Log::Error(Cat(who, ": no GameManager to show the coin balance"));
}

}  // namespace rb::pickups
