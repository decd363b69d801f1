/*
 * Resets two GameManager widgets at each activation, the xCP button and the RewardCp text; each is
 * checked separately, so one left unset does not hold back the other.
 */
#include "gameplay/pickups/rewardtwoex.h"

#include "gameplay/manager/game_manager.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"

namespace rb {

void Rewardtwoex::OnActivate() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) {
        Log::Error("Rewardtwoex: no GameManager; the double-reward offer is not renewed");
        return;
    }
    if (GameObject* button = gm->xCP.get()) button->SetActive(true);
    if (ui::Text* reward = gm->RewardCp.get()) reward->text = "3500";
}

}  // namespace rb
