#pragma once
// The three garage buttons whose look depends on whether the car on show can be
// driven: the S objects show for a usable car, the N objects for a locked one, and the
// P buttons take presses only for a usable car.

#include "platform/core/game_object.h"
#include "platform/ui/button.h"

namespace rb {

struct GarageBtn {
    Ref<GameObject> oneS, twoS, threeS;
    Ref<GameObject> oneN, twoN, threeN;
    Ref<ui::Button> oneP, twoP, threeP;
};

}  // namespace rb
