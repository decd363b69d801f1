#pragma once
// A chase camera that trails its target at a fixed distance and height, with damped
// heading and height. A drag switches it to an orbit around the target; the orbit
// springs back behind the vehicle 2 s after the last change once it moves at 5 or more.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/pointer_events.h"

namespace rb {

class CameraFollow final : public Behaviour {
    RB_CLASS(CameraFollow)
  public:
    float Delay = 0.01f;
    float YOffset = 0.33f;
    float orbitX = 0;
    float orbitY = 0;
    float smoothedOrbitX = 0, smoothedOrbitY = 0;
    bool useSmoothOrbit = false;
    bool useOnlyWhenHold = false;
    float minOrbitY = -20, maxOrbitY = 80;
    float orbitXSpeed = 10, orbitYSpeed = 10;
    Vec3 orbitPosition{0, 0, 0};
    Quat orbitRotation{1, 0, 0, 0};
    float TPSDistance = 6;
    Ref<GameObject> playerCar;
    bool orbitReset = false;
    bool isPressDrag = false;
    Ref<GameObject> Man;
    Ref<GameObject> target;
    Ref<GameObject> followTarget;
    float distance = 10, height = 5;
    float heightDamping = 2, rotationDamping = 3;

    void OnDrag(const ui::PointerEventData& data);

    float resetTimer() const { return orbitResetTimer; }

  protected:
    void LatePerFrame() override;

  private:
    void SpringBack(float dt);
    void Orbit(float dt);
    void UpdateOrbitPose(const GameObject& around);

    float orbitResetTimer = 0;
    float oldOrbitX = 0, oldOrbitY = 0;
};

}  // namespace rb
