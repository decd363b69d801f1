#pragma once
// MagnageCameras: on a garage panel that allows orbiting, switches the camera's orbit
// on a second after the panel opens, and off again with its angles reset when it
// closes.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace rb {

class MagnageCameras : public Behaviour {
    RB_CLASS(MagnageCameras)
  public:
    Ref<GameObject> Cam1;
    Ref<GameObject> CamPos1, CamPos2;  // not read
    float rotx = 150.15f;
    float roty = 11.6f;
    bool IsCamMove = false;

    void OnComplete();

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace rb
