#pragma once
// Spins its object about its own up axis at a steady rate (windmill heads, signs).

#include "platform/core/behaviour.h"

namespace rb {

class ConstantRotation final : public Behaviour {
    RB_CLASS(ConstantRotation)
  public:
    float rotationSpeed = 10;  // degrees per second

  protected:
    void PerFrame() override;
};

}  // namespace rb
