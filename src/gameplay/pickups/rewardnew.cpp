/*
 * Resets two GameManager widgets at each activation, the xTime button and the RewardTime text;
 * each is checked separately, so one left unset does not hold back the other.
 */
#include "gameplay/pickups/rewardnew.h"

#include "gameplay/manager/game_manager.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"

namespace rb {

void rewardnew::OnActivate() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) {
        Log::Error("rewardnew: no GameManager; the double-reward offer is not renewed");
        return;
    }
    if (GameObject* button = gm->xTime.get()) button->SetActive(true);
    if (ui::Text* reward = gm->RewardTime.get()) reward->text = "4000";
}

}  // namespace rb
