#pragma once
// On a garage panel: opening it shows the equipped car again.

#include "platform/core/behaviour.h"

namespace rb {

class ShowSelectedCar : public Behaviour {
    RB_CLASS(ShowSelectedCar)
  protected:
    void OnActivate() override;
};

}  // namespace rb
