#pragma once
// The black cover a next handler shows while it moves the jeep; it hides itself one
// second (of game time) later.

#include "platform/core/behaviour.h"

namespace rb {

class BlackScreen final : public Behaviour {
    RB_CLASS(BlackScreen)

  protected:
    void OnActivate() override;

  private:
    void screen0ff();
};

}  // namespace rb
