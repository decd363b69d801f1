/*
 * Keeps what each car button shows in step with the stored equipped number, the menu's current car
 * and the cars' unlock state. Opening the strip and each later frame run the same refresh, which
 * reads the marks back from the button images and calls the button only when they differ from what
 * is wanted.
 */
#include "content/garage/car_strip.h"

#include "garage/menu/grage_manager.h"
#include "garage/menu/unlock_manager.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"

namespace rb {

namespace {

// A missing image counts as not shown.
bool On(const Ref<GameObject>& o) {
    return o && o->activeSelf();
}

}  // namespace

void CarStrip::OnActivate() {
    Refresh();
}

void CarStrip::PerFrame() {
    Refresh();
}

void CarStrip::Refresh() {
    MianMenu* menu = Menu.get();
    // Without a menu there is no garage list either, so every button takes the no-car path below
    // and its face is left as it was.
    GrageManager* garage = menu ? menu->GMAnager.get() : nullptr;
    const int equipped = Prefs::GetInt("PlayerCarNumber");
    const int shown = menu ? menu->CurCarIndex : -1;
    reported_.resize(Buttons.size(), false);
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        CarSelectionBtnRef* button = Buttons[i].get();
        if (!button) continue;
        GameObject* car =
            garage && i < garage->PlayerCars.size() ? garage->PlayerCars[i].get() : nullptr;
        const UnlockManager* unlock = car ? car->GetComponent<UnlockManager>() : nullptr;
        if (!unlock) {
            if (!reported_[i])
                Log::Error(Cat("CarStrip: button ", i, " has no car of the garage list"));
            reported_[i] = true;
            if (On(button->lockImage) || On(button->SelectedImage)) button->DisAbleLock();
            continue;
        }
        // Cleared once the car is found, so losing it again is logged again.
        reported_[i] = false;
        // A car that cannot be driven shows its lock even when it is the equipped one:
        // the lock is what the player has to act on.
        const bool locked = !unlock->checkIsUnlock();
        const bool selected = !locked && static_cast<int>(i) == equipped;
        if (On(button->lockImage) != locked || On(button->SelectedImage) != selected) {
            if (locked)
                button->EnableLock();
            else if (selected)
                button->EnabSelected();
            else
                button->DisAbleLock();
        }
        if (auto* face = button->gameObject().GetComponent<ui::Image>())
            face->color = static_cast<int>(i) == shown ? ShowingColor : ButtonColor;
    }
}

}  // namespace rb
