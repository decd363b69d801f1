#pragma once
// The demo interface controller: the package's HUD operations on the active vehicle.

#include "platform/core/behaviour.h"

namespace rb {

class DemoInterfaceController : public Behaviour {
    RB_CLASS(DemoInterfaceController)
  public:
    // Takes the active vehicle's damage back to 0 (no active vehicle: nothing).
    void RepairDamage();
    // Starts the active vehicle's gradual flip-over.
    void FlipOver();
    // The game's HUD buttons: recover an overturned jeep, and hitch or unhitch a trailer.
    void Respawn_Player();
    void Attach_Trailer();
};

}  // namespace rb
