#pragma once
// A course's direction arrow: follows the jeep at an offset and points at its target.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace rb {

class DirectionScript final : public Behaviour {
    RB_CLASS(DirectionScript)
  public:
    Ref<GameObject> _target;
    Ref<GameObject> _player;  // the jeep, fetched 1 s after activation
    Vec3 offset{0, 3, 0};
    Vec3 targetoffset{0, 0, 0};
    static inline Ref<DirectionScript> Instance;

  protected:
    void OnActivate() override;
    void OnFirstFrame() override;
    void PerFrame() override;

  private:
    Routine GetThings(float seconds);
    void ShowDirection();
};

}  // namespace rb
