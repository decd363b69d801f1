#pragma once
// GrageManager: the garage's car list. A car's number is its index; the equipped one
// ("PlayerCarNumber") is what the garage shows on entry.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace rb {

class GrageManager : public Behaviour {
    RB_CLASS_DECL(GrageManager)
  public:
    static inline Ref<GrageManager> Instance;

    std::vector<Ref<GameObject>> PlayerCars;

    void DisableSelectedCar();
    void enableSelectedCar();

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;

  private:
    // The car numbered "PlayerCarNumber", or null (logged) when the list has no such car.
    GameObject* EquippedCar(int& number) const;
};

}  // namespace rb
