/*
 * Each frame, passes a held mouse button through a series of checks and turns it into paced
 * strokes on the patch.
 */
#include "content/gameplay/world_props/mud_brush.h"

#include "platform/core/bindings.h"
#include "platform/core/time.h"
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
    if (const ui::EventSystem* events = ui::EventSystem::Current()) {
        const GameObject* top = events->RaycastTopmost(Input::mousePosition());
        if (top && top != worldArea.get()) return;
    }
    const bool pressed = Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1);
    // Time counts only while a button is held over the world; a fresh press skips the wait.
    sinceStroke += Time::deltaTime();
    if (!pressed && sinceStroke < strokeInterval) return;
    sinceStroke = 0;
    // Raising wins when both buttons are held.
    if (raise)
        p->UP();
    else
        p->Down();
}

}  // namespace rb
