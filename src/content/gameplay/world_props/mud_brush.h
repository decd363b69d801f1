#pragma once
// The HUD's mud tool: while switched on, holding a mouse button (or a finger) on the
// world, not on the HUD, shapes the forest's mud patch under it; the primary button
// raises, the secondary lowers. A press makes one stroke and a held button another
// every strokeInterval, so the mud rises at a pace the eye can follow whatever the
// frame rate.

#include "controls/world/mesh_controller.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace rb {

class MudBrush final : public Behaviour {
    RB_CLASS_DECL(MudBrush)
  public:
    Ref<Mesh_Controller> patch;
    // The full-screen touch area behind the HUD that takes swipes on the world: a
    // pointer over it is on the world, not on a control.
    Ref<GameObject> worldArea;
    bool on = false;
    float strokeInterval = 0.15f;  // seconds between strokes while held

    void Toggle() { on = !on; }

  protected:
    void PerFrame() override;

  private:
    float sinceStroke = 0;
};

}  // namespace rb
