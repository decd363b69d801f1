#pragma once
// NosFuleRepair, on a pickup (a trigger volume): its own tag says what the jeep gets
// when it drives through: "Nos" a 5 s boost, "Fule" the tank set to 3, "Repair" its
// damage taken away. The pickup then hides for the rest of the scene. The fuel and
// repair video buttons are left alone; only the videos hide them.

#include "platform/core/behaviour.h"

namespace rb {

class NosFuleRepair final : public Behaviour {
    RB_CLASS(NosFuleRepair)

  protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rb
