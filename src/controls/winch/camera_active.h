#pragma once
// The camera's touch area: a finger on it turns the camera's swiping on (while the
// jeep's touch-camera object is shown) and arms or stows the winch as the HUD toggle
// says; lifting it turns swiping off.

#include "platform/core/behaviour.h"

namespace rb {

class CameraActive final : public Behaviour {
    RB_CLASS_DECL(CameraActive)
  public:
    // UI: pointer down and up on the touch area.
    void OnClickEnter();
    void OnClickExit();
};

}  // namespace rb
