#pragma once
// A stunt level's fail zone: touching it loses the run.

#include "platform/core/behaviour.h"

namespace rb {

class LevelFailST final : public Behaviour {
    RB_CLASS(LevelFailST)

  protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rb
