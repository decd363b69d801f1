/*
 * Looks up the vehicle object once by its tag and afterwards only writes log lines; nothing here
 * changes the game.
 */
#include "gameplay/pickups/fuel_system.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"

namespace rb {

void FuelSystem::OnFirstFrame() {
    GameObject* found = nullptr;
    gameObject().scene().ForEach([&found](GameObject& o) {
        // The first active match is kept: once found is set, later objects tagged Vehicle cannot
        // replace it.
        if (!found && o.activeInHierarchy() && o.CompareTag("Vehicle")) found = &o;
    });
    _vc = found;
    if (!found) Log::Error("FuelSystem: no object tagged Vehicle was found");
}

void FuelSystem::OnTriggerEnter(Collider& other) {
    Log::Info(Cat("SHOW THE NAME OF AN OBJ", other.gameObject().name));
}

}  // namespace rb
