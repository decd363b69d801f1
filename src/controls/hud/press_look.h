#pragma once
// The pressed look of a HUD control: while it is held (by a finger, the mouse, or the
// key or pad button that drives the same input) it sinks a little, so a player sees
// which control their input went to.

#include "platform/core/behaviour.h"

namespace rb {

class PressLook final : public Behaviour {
    RB_CLASS_DECL(PressLook)
  public:
    float pressedScale = 0.9f;

    // Whether the control on this object is held now.
    bool held() const;

  protected:
    void PerFrame() override;
};

}  // namespace rb
