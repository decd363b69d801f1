/*
 * When the jeep enters, shows the stunt fail panel and then asks for an interstitial; the request
 * is made even if the GameManager or its panel is absent.
 */
#include "gameplay/stunt/level_fail_st.h"

#include "gameplay/manager/game_manager.h"
#include "gameplay/manager/mission_links.h"
#include "gameplay/missions/level_index.h"

namespace rb {

void LevelFailST::OnTriggerEnter(Collider& other) {
    if (!IsJeep(other)) return;
    if (GameManager* gm = GameManager::Instance.get())
        if (GameObject* panel = gm->Stuntlevels.StFailPanel.get()) panel->SetActive(true);
    ShowInterstitialAtMissionPanel();
}

}  // namespace rb
