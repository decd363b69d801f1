#pragma once
// A stunt level's finish zone: the jeep wins by staying in it for five seconds.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace rb {

class LevelKeloST final : public Behaviour {
    RB_CLASS(LevelKeloST)
  public:
    Ref<GameObject> FillBar;  // shown while the jeep waits in the zone
    Ref<GameObject> Tick;     // shown when the wait is over
    Ref<GameObject> Stop;     // shown on entering and on leaving

    bool inside() const { return isInsideTrigger; }

  protected:
    void OnDeactivate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    Routine LevelCompleteCoroutine();
    void LevelComplete();

    bool isInsideTrigger = false;
    // One wait, and one win, per entry into the zone.
    bool waiting_ = false;
};

}  // namespace rb
