/*
 * Fills, shows and takes down the info panel on which a starter offers its level. Showing and
 * hiding form a pair: the first sets the jeep's drag to 2 and the second sets it back to 0. Each
 * widget is looked up and tested on its own, so an offer that lacks one still does the rest.
 */
#include "gameplay/missions/mission_offer.h"

#include "gameplay/manager/mission_links.h"

namespace rb {

void WriteOfferTexts(const MissionOffer& offer, const std::string& statementText,
                     const std::string& rewardText) {
    if (ui::Text* t = offer.statement.get()) t->text = statementText;
    if (ui::Text* t = offer.reward.get()) t->text = rewardText;
}

void ShowMissionOffer(const MissionOffer& offer, const std::string& statementText,
                      const std::string& rewardText, const TextureHandle& iconTexture,
                      std::function<void()> accept) {
    WriteOfferTexts(offer, statementText, rewardText);
    if (ui::Image* icon = offer.icon.get()) {
        icon->texture = iconTexture;
        icon->SetNativeSize();
    }
    if (GameObject* panel = offer.panel.get()) panel->SetActive(true);
    SetJeepDrag(2);
    if (ui::Button* yes = offer.yes.get()) {
        // Listeners add up, so without this a click would also run the accept of an earlier offer.
        yes->onClick.RemoveAllListeners();
        yes->onClick.AddListener(std::move(accept));
    }
}

void HideMissionOffer(const MissionOffer& offer) {
    if (GameObject* panel = offer.panel.get()) panel->SetActive(false);
    SetJeepDrag(0);
}

void WithdrawMissionOffer(const MissionOffer& offer) {
    GameObject* panel = offer.panel.get();
    // With the panel already hidden, the jeep's drag is left as it is.
    if (!panel || !panel->activeSelf()) return;
    if (ui::Button* yes = offer.yes.get()) yes->onClick.RemoveAllListeners();
    HideMissionOffer(offer);
}

}  // namespace rb
