#pragma once
// A showcase of particle effects: one shown at a time, the arrow keys step back and
// forth through the list.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace rb {

class ParticleSystem;

class EffectManager final : public Behaviour {
    RB_CLASS(EffectManager)
  public:
    std::vector<Ref<GameObject>> effects;

    int current() const { return currentEffect; }

  protected:
    void OnFirstFrame() override;
    void PerFrame() override;

  private:
    void Show(int index);

    std::vector<Ref<ParticleSystem>> vfxs;
    int currentEffect = 0;
};

}  // namespace rb
