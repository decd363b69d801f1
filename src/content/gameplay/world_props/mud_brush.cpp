#include "content/gameplay/world_props/mud_brush.h"

#include "platform/core/bindings.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"

namespace rb {

RB_CLASS_DEF(MudBrush)
RB_BINDABLE(MudBrush, Toggle);

void MudBrush::PerFrame() {
    Mesh_Controller* p = patch.get();
    if (!on || !p || !p->isActiveAndEnabled()) return;
    const bool raise = Input::GetMouseButton(0), lower = Input::GetMouseButton(1);
    if (!raise && !lower) return;
    // A press on a HUD control is the control's, not the ground's.
    if (const ui::EventSystem* events = ui::EventSystem::Current();
        events && events->IsPointerOverGameObject())
        return;
    if (raise)
        p->UP();
    else
        p->Down();
}

}  // namespace rb
