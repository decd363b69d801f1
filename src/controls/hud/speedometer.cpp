/*
 * Reads the player's unit once on the first frame, then turns the active vehicle's speed and
 * engine revs into text and a fill amount each frame. With no active vehicle the last reading
 * stays.
 */
#include "controls/hud/speedometer.h"

#include <cmath>
#include <string>

#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

RB_CLASS_DEF(Speedometer)

int Speedometer::Shown(float metresPerSecond, int unit) {
    const float perMs = unit == 1 ? kMphPerMs : kKmhPerMs;
    // The sign is dropped before rounding, so reversing shows a positive speed.
    return static_cast<int>(std::lround(std::abs(metresPerSecond) * perMs));
}

void Speedometer::OnFirstFrame() {
    // Any stored value other than 1 means km/h.
    unit_ = Prefs::GetInt("SpeedUnit") == 1 ? 1 : 0;
    if (ui::Text* t = unitText.get()) t->text = unit_ == 1 ? "mph" : "km/h";
}

void Speedometer::PerFrame() {
    const VehicleController* vc = VehicleManager::ActiveVehicle();
    if (!vc) return;
    if (ui::Text* t = speedText.get()) {
        std::string shown = std::to_string(Shown(vc->speed(), unit_));
        if (t->text != shown) t->text = std::move(shown);
    }
    if (ui::Image* fill = revFill.get()) {
        const VehicleEngine& e = vc->powertrain.engine;
        const float span = e.maxRpm - e.idleRpm;
        // Idle is an empty bar and maxRpm a full one: idle 800, maximum 4800 and 2800 now give
        // 0.5. The span test avoids dividing by zero.
        fill->SetFillAmount(span > 0 ? (e.rpm - e.idleRpm) / span : 0);
    }
}

}  // namespace rb
