#pragma once
// OrbitMovement: turns the garage camera around the car by touch drags on the drag
// region, with inertia that fades at smoothTime and a pitch held between the limits.
// While the toggle is on the orbit stays at angle 0.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/toggle.h"

namespace rb {

class OrbitMovement : public Behaviour {
    RB_CLASS(OrbitMovement)
  public:
    static inline float HorizontalInput = 0;  // not read
    static inline Ref<OrbitMovement> instance;

    float startX = 0;
    float StartY = 0;
    Ref<GameObject> target;
    float distance = 5;
    float xSpeed = 120;
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float distanceMin = 0.5f;  // not read
    float distanceMax = 15;    // not read
    float smoothTime = 2;
    float rotationYAxis = 0;
    float rotationXAxis = 0;
    float velocityX = 0;
    float velocityY = 0;
    float xpos = 0;
    float ypos = 0;
    Ref<ui::Toggle> toggle;
    Ref<GameObject> imageLoad;

    float GetX() const { return velocityX; }
    static float ClampAngle(float angle, float min, float max);
    // One orbit update of a frame of `dt` seconds.
    void Orbit(float dt);

  protected:
    void OnActivate() override;
    void OnFirstFrame() override;
    void LatePerFrame() override;
};

}  // namespace rb
