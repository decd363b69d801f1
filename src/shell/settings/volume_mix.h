#pragma once
// Puts the player's volume settings (master, music, effects) on the sound mix: at
// once when it is created, so the first sound of a run already plays at them, and
// again every frame, so a slider moved, a key written by the console or a settings
// file read late all take effect before the frame's sound is mixed.
//
// Sits on the sound manager's object, which lives for the whole run.

#include "platform/core/behaviour.h"

namespace rb {

class VolumeMix final : public Behaviour {
    RB_CLASS_DECL(VolumeMix)
  public:
    // Reads the three settings into the mix.
    static void Apply();

  protected:
    void OnCreate() override;
    void PerFrame() override;
};

}  // namespace rb
