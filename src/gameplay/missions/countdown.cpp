/*
 * Steps one coroutine through the label's texts after a blank first second, so atGo runs 4 s after
 * the start and atRelease at 4.5 s.
 */
#include "gameplay/missions/countdown.h"

#include <string>

#include "gameplay/manager/interstitial_hold.h"
#include "platform/core/game_object.h"

namespace rb {

namespace {
void SetText(const Ref<ui::Text>& label, const char* text) {
    if (ui::Text* t = label.get()) t->text = text;
}
void ShowLabel(const Ref<ui::Text>& label, bool value) {
    if (ui::Text* t = label.get()) t->gameObject().SetActive(value);
}
}  // namespace

// The label and callbacks are taken by value because the coroutine outlives the caller's locals
// across its waits.
Routine RunCountdown(Ref<ui::Text> label, std::function<void()> atGo,
                     std::function<void()> atRelease) {
    InterstitialHold::MissionStarted();  // no advert until the mission's end
    ShowLabel(label, true);
    SetText(label, "");
    co_await Wait(1);
    SetText(label, "03");
    co_await Wait(1);
    SetText(label, "");
    SetText(label, "02");
    co_await Wait(1);
    SetText(label, "");
    SetText(label, "01");
    co_await Wait(1);
    SetText(label, "");
    SetText(label, "GO!");
    // Calling an empty std::function throws, hence the test.
    if (atGo) atGo();
    ShowLabel(label, false);
    co_await Wait(0.5f);
    if (atRelease) atRelease();
}

}  // namespace rb
