#pragma once
// Turns its object by fixed degrees about the world axes every frame, whatever the
// frame time (a prop's spin that speeds up with the frame rate, as designed).

#include "platform/core/behaviour.h"

namespace rb {

class rotate final : public Behaviour {
    RB_CLASS(rotate)
  public:
    float XSpeed = 2, YSpeed = 2, ZSpeed = 2;  // degrees per frame

  protected:
    void PerFrame() override;
};

}  // namespace rb
