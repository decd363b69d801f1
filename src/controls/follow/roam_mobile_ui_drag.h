#pragma once
// The screen region whose drags orbit the chase camera, while the mobile controls are
// shown.

#include "controls/follow/camera_follow.h"
#include "platform/core/behaviour.h"
#include "platform/ui/pointer_events.h"

namespace rb {

class Roam_MobileUIDrag final : public Behaviour,
                                public ui::DragHandler,
                                public ui::EndDragHandler {
    RB_CLASS(Roam_MobileUIDrag)
  public:
    Ref<GameObject> mobileControllerEnabled;
    Ref<CameraFollow> activePlayerCamera;
    bool isPressing = false;

    void OnDrag(ui::PointerEventData& eventData) override;
    void OnEndDrag(ui::PointerEventData& eventData) override;
    void GiveData() {}

  protected:
    void OnDeactivate() override { isPressing = false; }

  private:
    bool ControlsShown() const;
};

}  // namespace rb
