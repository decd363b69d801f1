#pragma once
// On a shop panel: opening it shows the car the menu has on show, alone.

#include "platform/core/behaviour.h"

namespace rb {

class ShowCustomizeCar : public Behaviour {
    RB_CLASS(ShowCustomizeCar)
  protected:
    void OnActivate() override;
};

}  // namespace rb
