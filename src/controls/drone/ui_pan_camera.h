#pragma once
// A pan-camera control kept beside the drone for scene wiring; it does nothing yet.

#include "platform/core/behaviour.h"

namespace rb {

class UIPanCamera final : public Behaviour {
    RB_CLASS_DECL(UIPanCamera)
  public:
    // The registered one, or the first found in the active scene (then registered).
    static UIPanCamera* Instance();

    bool isPanCameraActive = false;

    void ActivatePanCamera() {}
    void CancelPanCamera() {}

  protected:
    void OnCreate() override { instance = this; }

  private:
    static inline Ref<UIPanCamera> instance;
};

}  // namespace rb
