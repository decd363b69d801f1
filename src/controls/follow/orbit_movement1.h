#pragma once
// An orbit camera turned by the touch field, only while the vehicle is slower than 5:
// drags give the orbit angular speed, which dies away at smoothTime.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace rb {

class OrbitMovement1 final : public Behaviour {
    RB_CLASS(OrbitMovement1)
  public:
    static inline Ref<OrbitMovement1> instance;
    static inline float HorizontalInput = 0;

    Ref<GameObject> target;
    float distance = 5;
    float xSpeed = 120, ySpeed = 120;
    float yMinLimit = -20, yMaxLimit = 80;
    float distanceMin = 0.5f, distanceMax = 15;
    float smoothTime = 2;
    float rotationYAxis = 0, rotationXAxis = 0;
    Ref<GameObject> camTransform;
    Vec3 Offset{0, 0, 0};
    float velocityX = 0, velocityY = 0;
    float xpos = 0, ypos = 0;

    float GetX() const { return velocityX; }
    static float ClampAngle(float angle, float min, float max);

  protected:
    void OnActivate() override;
    void LatePerFrame() override;

  private:
    Vec3 velocity{0, 0, 0};
};

}  // namespace rb
