#pragma once
// FuelSystem: fuel diagnostics only. It notes the jeep on its first frame and names
// every trigger it enters in the log; burning fuel is the vehicle package's job and
// the gauge GameManager's.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace rb {

class AudioSource;
class FuelModule;
class GameObject;

class FuelSystem final : public Behaviour {
    RB_CLASS(FuelSystem)
  public:
    Ref<AudioSource> fuelSound;  // not used

    GameObject* vehicle() const { return _vc.get(); }

  protected:
    void OnFirstFrame() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    Ref<GameObject> _vc;
    FuelModule* _fuelModule = nullptr;  // not set
};

}  // namespace rb
