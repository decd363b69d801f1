#pragma once
// The lock and selected marks of one car button.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace rb {

class CarSelectionBtnRef : public Behaviour {
    RB_CLASS_DECL(CarSelectionBtnRef)
  public:
    Ref<GameObject> lockImage;
    Ref<GameObject> SelectedImage;

    void EnableLock();
    void EnabSelected();
    void DisAbleLock();
};

}  // namespace rb
