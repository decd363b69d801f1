#pragma once
// The mission offer the three starters share: the info panel shown with a level's
// title, reward text and icon when the jeep drives into a starter, and taken down
// when it leaves. The jeep is slowed by drag while the offer is up.

#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/render/texture_handle.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rb {

struct MissionOffer {
    Ref<GameObject> panel;
    Ref<ui::Text> statement;
    Ref<ui::Text> reward;
    Ref<ui::Image> icon;
    Ref<ui::Button> yes;
};

// Fills and shows the panel, slows the jeep and makes the yes button run `accept`
// (its earlier listeners removed).
void ShowMissionOffer(const MissionOffer& offer, const std::string& statementText,
                      const std::string& rewardText, const TextureHandle& iconTexture,
                      std::function<void()> accept);
// Writes a level's title and reward text into the panel's labels, shown or not: a
// replay names the level it runs again.
void WriteOfferTexts(const MissionOffer& offer, const std::string& statementText,
                     const std::string& rewardText);
// Hides the panel and releases the jeep's drag.
void HideMissionOffer(const MissionOffer& offer);
// Takes the offer down, if it is up, for a starter being switched off: the start
// points are hidden when a run is released, and an offer left on screen would have a
// yes button for a starter that can no longer run its countdown (the jeep would be
// parked on the level's start, held still for good).
void WithdrawMissionOffer(const MissionOffer& offer);

}  // namespace rb
