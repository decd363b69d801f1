#pragma once
// A gate of a course. Its tag says what it is: "CP" shows the next gate and counts,
// "EndCp" and "EndTm" end a checkpoint run or a time trial with a win.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace rb {

class NextTriggeron final : public Behaviour {
    RB_CLASS(NextTriggeron)
  public:
    Ref<GameObject> Next_Cp;

  protected:
    void OnTriggerEnter(Collider& other) override;

  private:
    void DisableOwnCollider();
    void Win(bool timeTrial);
};

}  // namespace rb
