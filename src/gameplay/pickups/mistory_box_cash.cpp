/*
 * A touch on a tagged box is handled in one call, with no routine: shut the box, show its opened
 * look, draw one of three sums, store it, refresh the HUD and hide the box. The refresh follows
 * the draw, so the balance shown includes the sum just paid.
 */
#include "gameplay/pickups/mistory_box_cash.h"

#include <cstddef>

#include "gameplay/pickups/box_opening.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"

namespace rb {

void MistoryBoxCash::OnFirstFrame() {
    FillOptions();
}

void MistoryBoxCash::FillOptions() {
    options = {[this] { Option1(); }, [this] { Option2(); }, [this] { Option3(); }};
}

void MistoryBoxCash::OnTriggerEnter(Collider& other) {
    GameObject& box = other.gameObject();
    if (!box.CompareTag("MistoryBox")) return;
    pickups::ShutBox(box, other);
    pickups::ShowOpened(box, "MistoryBoxCash");
    CallRandomFunction();
    pickups::RefreshCoins("MistoryBoxCash");
    box.SetActive(false);
}

void MistoryBoxCash::CallRandomFunction() {
    // As for mystery boxes: a box met before the first frame still pays.
    if (!options[0]) FillOptions();
    const int k = Random::Range(0, static_cast<int>(options.size()));
    options[static_cast<std::size_t>(k)]();
}

void MistoryBoxCash::Pay(int entry) {
    // With two sums in mis, entries 0 and 1 pay, while entry 2 is logged and adds nothing.
    if (entry >= static_cast<int>(mis.size())) {
        Log::Error(Cat("MistoryBoxCash: no sum ", entry, " among ", mis.size(), " in mis"));
        return;
    }
    pickups::AddCoins(mis[static_cast<std::size_t>(entry)].CashAmount);
}

void MistoryBoxCash::Option1() {
    Pay(0);
    Log::Info("Option 1 executed");
}

void MistoryBoxCash::Option2() {
    Pay(1);
    Log::Info("Option 2 executed");
}

void MistoryBoxCash::Option3() {
    Pay(2);
    Log::Info("Option 3 executed");
}

}  // namespace rb
