/*
 * When the jeep enters, the pickup reads its own tag and passes the effect on: boost and fuel to
 * GameManager, repair to the DemoUI controller. Other colliders and other tags change nothing.
 */
#include "gameplay/pickups/nos_fule_repair.h"

#include "gameplay/manager/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/demo_interface.h"

namespace rb {

void NosFuleRepair::OnTriggerEnter(Collider& other) {
    GameObject& self = gameObject();
    const bool jeep = other.gameObject().CompareTag("Vehicle");
    if (!jeep) return;
    GameManager* gm = GameManager::Instance.get();
    // Leaving here keeps the pickup visible, so a later entry can still use it once a GameManager
    // is registered.
    if (!gm) {
        Log::Error(Cat("NosFuleRepair: no GameManager; pickup ", self.name, " gives nothing"));
        return;
    }
    if (self.CompareTag("Nos")) {
        gm->NOS();
        self.SetActive(false);
    }
    if (self.CompareTag("Fule")) {
        gm->Fuel();
        self.SetActive(false);
    }
    if (self.CompareTag("Repair")) {
        if (DemoInterfaceController* demo = gm->DemoUI.get())
            demo->RepairDamage();
        else
            Log::Error("NosFuleRepair: GameManager has no DemoUI to repair the jeep");
        self.SetActive(false);
    }
}

}  // namespace rb
