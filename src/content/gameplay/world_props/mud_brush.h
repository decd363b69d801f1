#pragma once
// The HUD's mud tool: while switched on, holding a mouse button (or a finger) on the
// world, not on the HUD, shapes the forest's mud patch under it; the primary button
// raises, the secondary lowers.

#include "controls/world/mesh_controller.h"
#include "platform/core/behaviour.h"

namespace rb {

class MudBrush final : public Behaviour {
    RB_CLASS_DECL(MudBrush)
  public:
    Ref<Mesh_Controller> patch;
    bool on = false;

    void Toggle() { on = !on; }

  protected:
    void PerFrame() override;
};

}  // namespace rb
