#pragma once
// A swing barrier's trigger: each time the jeep drives in, the barrier (the parent
// object) turns another 70 degrees about its own z axis.

#include "platform/core/behaviour.h"

namespace rb {

class ForBarrier final : public Behaviour {
    RB_CLASS(ForBarrier)
  public:
    static constexpr float kTurnDegrees = 70;

  protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rb
