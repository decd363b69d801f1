/*
 * Finds the gate a run is heading for and writes the jeep's distance to it on a label. The gate is
 * looked up afresh each frame, so nothing has to be kept in step as gates are passed.
 */
#include "gameplay/missions/next_gate.h"

#include <cmath>
#include <string>

#include "gameplay/missions/next_triggeron.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

RB_CLASS_DEF(GateDistance)

GameObject* NextGate(const GameObject& levelParent) {
    for (NextTriggeron* gate : levelParent.GetComponentsInChildren<NextTriggeron>())
        if (gate->gameObject().activeInHierarchy()) return &gate->gameObject();
    return nullptr;
}

void GateDistance::PerFrame() {
    ui::Text* label = text.get();
    if (!label) return;
    const GameObject* parent = levelParent.get();
    const GameObject* gate = parent ? NextGate(*parent) : nullptr;
    const VehicleController* vc = VehicleManager::ActiveVehicle();
    std::string shown;
    if (gate && vc) {
        // Height is left out: a gate 30 m along x, 40 m along z and 10 m up reads "50 m".
        const Vec3 d = gate->transform().position() - vc->transform().position();
        shown = std::to_string(std::lround(std::sqrt(d.x * d.x + d.z * d.z))) + " m";
    }
    // Without a gate or a jeep the text is empty, which wipes the last distance.
    if (label->text != shown) label->text = std::move(shown);
}

}  // namespace rb
