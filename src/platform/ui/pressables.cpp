/*
 * Lists the controls that a press at their middle would reach. It goes through the draw items back
 * to front, keeps raycast targets whose object takes presses, and confirms each with a hit test at
 * the centre of its rectangle.
 */
#include "platform/ui/pressables.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/raycast.h"
#include "platform/ui/selectable.h"

namespace rb::ui {

namespace {
// One usable Selectable is enough; failing that, an active and enabled EventTrigger counts,
// whatever events it holds.
bool TakesPresses(const GameObject& o) {
    for (const Selectable* s : o.GetComponents<Selectable>())
        if (s->isActiveAndEnabled() && s->IsInteractable()) return true;
    const EventTrigger* t = o.GetComponent<EventTrigger>();
    return t && t->isActiveAndEnabled();
}
}  // namespace

std::vector<Pressable> VisiblePressables(const std::vector<const Scene*>& scenes, Vec2 screenSize) {
    std::vector<Pressable> out;
    for (const DrawItem& item : CollectDrawItems(scenes, screenSize)) {
        if (!item.graphic->raycastTarget || (item.canvas && item.canvas->sortingOrder < 0))
            continue;
        GameObject& o = item.graphic->gameObject();
        if (!TakesPresses(o)) continue;
        // An object with several graphics has several draw items but is listed once.
        if (std::any_of(out.begin(), out.end(), [&](const Pressable& p) { return p.object == &o; }))
            continue;
        const Rect& r = item.screenRect;
        if (r.width <= 0 || r.height <= 0) continue;
        const GameObject* hit = RaycastTopmost(scenes, r.center(), screenSize);
        // A hit on a descendant counts as a hit on the control, as with a label drawn over its
        // button.
        if (!hit || (hit != &o && !hit->IsChildOf(o))) continue;
        out.push_back({&o, r});
    }
    return out;
}

}  // namespace rb::ui
