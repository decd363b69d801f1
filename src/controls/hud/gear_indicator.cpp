/*
 * Polls the active vehicle's gearbox each frame and mirrors it in the label and the button, so a
 * tap on Automatic shows up at the next update. With no active vehicle both keep their last state.
 */
#include "controls/hud/gear_indicator.h"

#include "platform/core/bindings.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

RB_CLASS_DEF(GearIndicator)
RB_BINDABLE(GearIndicator, Automatic);

std::string GearIndicator::GearText(const Transmission& gearbox) {
    const int gear = gearbox.gear();
    // Reverse and neutral read the same in either mode; only forward gears carry the mode letter,
    // as in "D3" or "M3".
    if (gear < 0) return "R";
    if (gear == 0) return "N";
    return Cat(gearbox.automatic ? "D" : "M", gear);
}

void GearIndicator::Automatic() {
    if (VehicleController* vc = VehicleManager::ActiveVehicle())
        vc->powertrain.transmission.automatic = true;
}

void GearIndicator::PerFrame() {
    ui::Text* text = label.get();
    const VehicleController* vc = VehicleManager::ActiveVehicle();
    if (!vc) return;
    if (ui::Button* b = button.get()) b->interactable = !vc->powertrain.transmission.automatic;
    // Checked after the button, which is kept up to date even without a label.
    if (!text) return;
    std::string shown = GearText(vc->powertrain.transmission);
    if (text->text != shown) text->text = std::move(shown);
}

}  // namespace rb
