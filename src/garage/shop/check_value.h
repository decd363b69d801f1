#pragma once
// A marker behaviour some shop objects carry; it does nothing.

#include "platform/core/behaviour.h"

namespace rb {

class CheckValue : public Behaviour {
    RB_CLASS(CheckValue)
  protected:
    void OnActivate() override {}
};

}  // namespace rb
