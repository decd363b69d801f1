#pragma once
// Brings out the HUD's video offers when they make sense: the fuel video once the tank
// runs low, the repair video once the jeep is damaged, the boost video once a boost
// has burnt out. It only ever shows them: the gameplay controller hides each one when
// its reward is granted, as before.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace rb {

class GameObject;

class VideoOffers final : public Behaviour {
    RB_CLASS_DECL(VideoOffers)
  public:
    Ref<GameObject> fuel;
    Ref<GameObject> repair;
    Ref<GameObject> boost;
    float lowFuelShare = 0.2f;  // of the gauge's range
    float damaged = 0.05f;      // damage 0..1 worth a repair

  protected:
    void PerFrame() override;

  private:
    bool wasBoosting_ = false;
};

}  // namespace rb
