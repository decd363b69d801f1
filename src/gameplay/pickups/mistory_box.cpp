/*
 * A touch on a tagged box shuts it, draws one of five actions and starts a routine that shows the
 * opened look, refreshes the coin balance and later hides the box. Three actions go through
 * FitLook, which sets parts and paint on the car published by CarCustomValues; the other two add
 * coins. The draw runs before the routine, so the refreshed balance already holds coins just won.
 */
#include "gameplay/pickups/mistory_box.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "gameplay/pickups/box_opening.h"
#include "garage/custom/car_custom_values.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"

namespace rb {

namespace {

// Hides every part of the list, then shows the one with this number (counted from
// 1). A number the list does not hold is logged and leaves the list as it was.
void FitPart(const std::vector<Ref<GameObject>>& parts, int number, std::string_view kind) {
    // Number 1 is index 0: with 4 parts the numbers 1 to 4 pass, while 0 gives -1 and 5 gives 4,
    // and both are refused before anything is hidden.
    const int index = number - 1;
    if (index < 0 || index >= static_cast<int>(parts.size())) {
        Log::Error(Cat("MistoryBox: no ", kind, " number ", number, " among ", parts.size()));
        return;
    }
    // Empty entries are skipped. If the chosen entry is itself empty, the list ends with all its
    // parts hidden.
    for (const Ref<GameObject>& part : parts)
        if (part) part->SetActive(false);
    if (const Ref<GameObject>& part = parts[static_cast<std::size_t>(index)]) part->SetActive(true);
}

}  // namespace

void MistoryBox::OnFirstFrame() {
    FillOptions();
}

void MistoryBox::FillOptions() {
    options = {[this] { Option1(); }, [this] { Option2(); }, [this] { Option3(); },
               [this] { Option4(); }, [this] { Option5(); }};
}

void MistoryBox::OnTriggerEnter(Collider& other) {
    GameObject& box = other.gameObject();
    if (!box.CompareTag("MistoryBox")) return;
    pickups::ShutBox(box, other);
    CallRandomFunction();
    StartRoutine(OpenBox(&box));
}

void MistoryBox::CallRandomFunction() {
    // A box touched in the jeep's very first physics step comes before the first
    // frame; it still gets its surprise rather than calling an empty action.
    if (!options[0]) FillOptions();
    // The result is used directly as an index, so the upper bound must stay exclusive: five
    // actions give k from 0 to 4.
    const int k = Random::Range(0, static_cast<int>(options.size()));
    options[static_cast<std::size_t>(k)]();
}

Routine MistoryBox::OpenBox(Ref<GameObject> box) {
    if (GameObject* b = box.get()) pickups::ShowOpened(*b, "MistoryBox");
    pickups::RefreshCoins("MistoryBox");
    co_await Wait(kHideAfter);
    // The reference is resolved again because the box may be gone after the wait; a raw pointer
    // kept across the co_await could dangle.
    if (GameObject* b = box.get()) b->SetActive(false);
}

void MistoryBox::FitLook(int entry, bool plainTexture, bool withTexture) {
    CarCustomValues* car = CarCustomValues::Instance.get();
    if (!car) {
        Log::Error("MistoryBox: no CarCustomValues on the driven car; the look is not fitted");
        return;
    }
    // Only the upper bound is tested, as the callers pass the fixed entries 0, 1 and 2. With two
    // looks in mis, entry 2 is refused and the car stays as it was.
    if (entry >= static_cast<int>(mis.size())) {
        Log::Error(Cat("MistoryBox: no look ", entry, " among ", mis.size(), " in mis"));
        return;
    }
    const MyMistory& look = mis[static_cast<std::size_t>(entry)];
    FitPart(car->Front_Bumpers, look.F_BumberIndex, "front bumper");
    FitPart(car->Rear_Bumpers, look.R_Bumper_Index, "rear bumper");
    FitPart(car->Front_Hood, look.Hood_Index, "hood");
    FitPart(car->Roof_Cages, look.RoofCage_Index, "roof cage");
    FitPart(car->Roof_Light, look.Light_Index, "roof light");
    // The parts are fitted by now, so a car without paint keeps the new parts and leaves before
    // colour and texture.
    Material* paint = car->BodyMat.empty() ? nullptr : car->BodyMat[0].get();
    if (!paint) {
        Log::Error("MistoryBox: the car has no paint material (BodyMat 0)");
        return;
    }
    paint->SetColor("_Color", look.bodyColor);
    if (plainTexture) paint->SetTexture("_MainTex", nullptr);
    if (withTexture) car->ChangeBodyTexture_Kelo(look.Body_Texture);
}

void MistoryBox::Option1() {
    FitLook(0, true, Check1);
    Log::Info("Option 1 executed");
}

void MistoryBox::Option2() {
    FitLook(1, true, Check2);
    Log::Info("Option 2 executed");
}

// Unlike the first two looks, this one has no check flag: it asks for its body texture each time
// and skips the clearing step.
void MistoryBox::Option3() {
    FitLook(2, false, true);
    Log::Info("Option 3 executed");
}

void MistoryBox::Option4() {
    pickups::AddCoins(CashOne);
    Log::Info("Option 4 executed");
}

void MistoryBox::Option5() {
    pickups::AddCoins(CashTwo);
    Log::Info("Option 5 executed");
}

}  // namespace rb
