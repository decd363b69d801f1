/*
 * Starts its timer only on the change to "GO!", since the text stays there after the countdown;
 * otherwise the flash would never end.
 */
#include "gameplay/missions/go_flash.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace rb {

RB_CLASS_DEF(GoFlash)

void GoFlash::PerFrame() {
    const ui::Text* c = countdown.get();
    const bool go = c && c->text == "GO!";
    if (go && !wasGo_) left_ = seconds;
    wasGo_ = go;
    if (left_ > 0) left_ -= Time::deltaTime();
    if (GameObject* l = label.get(); l && l->activeSelf() != (left_ > 0)) l->SetActive(left_ > 0);
}

}  // namespace rb
