#pragma once
// The walking figure's stride: swings its legs and arms with the animator's "Forward"
// value, and holds them still in the air ("OnGround" off).

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace rb {

class Animator;

class WalkerPose final : public Behaviour {
    RB_CLASS(WalkerPose)
  public:
    Ref<Animator> animator;
    // Swung forward on the first beat.
    std::vector<Ref<GameObject>> leadLimbs;
    // Swung back on the first beat.
    std::vector<Ref<GameObject>> trailLimbs;
    float fullSpeed = 3;  // "Forward" at which the stride is widest
    float strideAngle = 35;
    float strideRate = 9;  // radians of the stride cycle per second at full speed

    float phase() const { return phase_; }

  protected:
    void PerFrame() override;

  private:
    float phase_ = 0;
};

}  // namespace rb
