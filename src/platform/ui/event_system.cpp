/*
 * Turns pointer input into selection, press, drag and click calls on UI handlers. Input is queued
 * first; DispatchPending() then plays it in order, working on a copy of each pointer's state and
 * storing it back unless a handler cancelled the pointers. Press() settles which objects get the
 * later drag and release calls, and Move() and Release() follow that choice. Click() plays a whole
 * press and release on a given object at once, without the queue or the stored pointers.
 */
#include "platform/ui/event_system.h"

#include "platform/core/log.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/layout.h"
#include "platform/ui/raycast.h"
#include "platform/ui/screen.h"
#include "platform/ui/selectable.h"

namespace rb::ui {

namespace {
// Systems nest: each saves the current one when built and puts it back when destroyed, which
// relies on destruction in reverse order.
EventSystem* g_current = nullptr;

std::string Quoted(const GameObject& o) {
    return Cat("'", o.Path(), "'");
}

// The selectables on an object that is about to be pressed: true if it has some and
// none of them takes input.
bool HasOnlyDisabledSelectables(const GameObject& o) {
    bool any = false;
    for (Selectable* s : o.GetComponents<Selectable>()) {
        // A selectable that is switched off counts as absent, so it does not make the object
        // refuse a click.
        if (!s->isActiveAndEnabled()) continue;
        any = true;
        if (s->IsInteractable()) return false;
    }
    return any;
}
}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    engine_.AddSystem(this);
    previous_ = g_current;
    g_current = this;
}

EventSystem::~EventSystem() {
    engine_.RemoveSystem(this);
    if (g_current == this) g_current = previous_;
}

EventSystem* EventSystem::Current() {
    return g_current;
}

// --- selection ---------------------------------------------------------------

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // Handlers run below may call back in here; refusing that keeps one change from starting
    // inside another.
    if (selectionGuard_) {
        Log::Error("SetSelectedGameObject called while the selection is changing; ignored");
        return;
    }
    if (object == selected_.get()) return;
    selectionGuard_ = true;
    GameObject* old = selected_.get();
    // Cleared before the call, so OnDeselect() already finds nothing selected.
    selected_ = nullptr;
    Execute<DeselectHandler>(old, [this](DeselectHandler& h) { h.OnDeselect(*this); });
    selected_ = object;
    Execute<SelectHandler>(object, [this](SelectHandler& h) { h.OnSelect(*this); });
    selectionGuard_ = false;
}

void EventSystem::DeselectIfSelectionChanged(const Ref<GameObject>& hit) {
    // Pressing anything but the selected widget (or nothing) clears the selection; a
    // selectable that takes the press selects itself again.
    GameObject* selectable = FindHandlerObject<SelectHandler>(hit.get());
    // Pressing a label inside the selected button resolves to the button, so the selection stays.
    if (selectable != selected_.get()) SetSelectedGameObject(nullptr);
}

// --- clicks ------------------------------------------------------------------

UiResult EventSystem::Click(GameObject& object) {
    // The checks up to the interactable test come before any handler runs, so a failure there has
    // no side effects.
    if (!object.IsAlive()) return UiResult::Fail("the object is gone");
    if (!object.activeInHierarchy())
        return UiResult::Fail(Cat(Quoted(object), " is not active in the hierarchy"));
    GameObject* clickHandler = FindHandlerObject<PointerClickHandler>(&object);
    if (!clickHandler)
        return UiResult::Fail(Cat("nothing on ", Quoted(object), " or its parents takes a click"));
    GameObject* pressTarget = FindHandlerObject<PointerDownHandler>(&object);
    // The same fallback as in Press(): with no press handler, the click handler counts as pressed.
    if (!pressTarget) pressTarget = clickHandler;
    if (HasOnlyDisabledSelectables(*pressTarget))
        return UiResult::Fail(Cat(Quoted(*pressTarget), " is not interactable"));

    // A local pointer that never enters pointers_, so queries about stored pointers do not see it.
    Pointer p;
    p.data.pointerId = PointerEventData::kClickPointerId;
    p.data.eventSystem = this;
    if (std::optional<Rect> r = ScreenRect(object)) p.data.position = r->center();
    p.data.pressPosition = p.data.position;
    p.data.eligibleForClick = true;
    p.data.pointerEnter = &object;
    p.data.rawPointerPress = &object;
    p.data.pointerPress = pressTarget;
    // Taken now because the handlers below may destroy the object before the message needs its
    // name.
    const std::string pressName = Quoted(*pressTarget);

    DeselectIfSelectionChanged(p.data.rawPointerPress);
    Execute<PointerDownHandler>(p.data.pointerPress.get(),
                                [&](PointerDownHandler& h) { h.OnPointerDown(p.data); });
    Execute<PointerUpHandler>(p.data.pointerPress.get(),
                              [&](PointerUpHandler& h) { h.OnPointerUp(p.data); });
    // By now the down and up calls have been made, so this failure can follow visible effects, as
    // with a press-only widget inside a button.
    if (clickHandler != pressTarget)
        return UiResult::Fail(Cat("the press went to ", pressName, ", which takes no click"));
    Execute<PointerClickHandler>(p.data.pointerPress.get(),
                                 [&](PointerClickHandler& h) { h.OnPointerClick(p.data); });
    return UiResult::Ok();
}

// --- pointers ----------------------------------------------------------------

void EventSystem::PointerDown(int pointerId, Vec2 screenPosition) {
    pending_.push_back({Kind::Down, pointerId, screenPosition});
}
void EventSystem::PointerMove(int pointerId, Vec2 screenPosition) {
    pending_.push_back({Kind::Move, pointerId, screenPosition});
}
void EventSystem::PointerUp(int pointerId, Vec2 screenPosition) {
    pending_.push_back({Kind::Up, pointerId, screenPosition});
}

// Forgets every pointer without sending up or end-drag calls. The counter tells a
// DispatchPending() that is still running to stop.
void EventSystem::CancelPointers() {
    pending_.clear();
    pointers_.clear();
    ++cancelCount_;
}

void EventSystem::SceneUnloading(Scene&) {
    CancelPointers();
}

// Returns a copy because a handler may clear pointers_ in the middle of an event, which would
// leave a reference dangling. A new pointer starts at the event's own position, so its first delta
// is zero.
EventSystem::Pointer EventSystem::PointerFor(int pointerId, Vec2 position) {
    Pointer p;
    if (auto it = pointers_.find(pointerId); it != pointers_.end()) {
        p = it->second;
    } else {
        p.data.pointerId = pointerId;
        p.data.position = position;
    }
    p.data.eventSystem = this;
    return p;
}

GameObject* EventSystem::RaycastTopmost(Vec2 screenPosition) const {
    return ui::RaycastTopmost(UiScenes(engine_), screenPosition, Screen::size());
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // Answers from the last event stored for this pointer, not from a fresh raycast.
    return it != pointers_.end() && it->second.data.pointerEnter;
}

// The result points into pointers_, so it must not be kept past the next dispatch or cancel. A
// handler asking during an event sees the state from before that event.
const PointerEventData* EventSystem::PressedPointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.down ? &it->second.data : nullptr;
}

void EventSystem::DispatchPending() {
    // Handlers may queue more input; it waits for the next pass.
    std::vector<Pending> batch;
    batch.swap(pending_);
    // Compared after handlers have run to learn whether one of them cancelled the pointers.
    const unsigned cancels = cancelCount_;
    for (const Pending& e : batch) {
        Pointer p = PointerFor(e.pointerId, e.position);
        bool keep = true;
        switch (e.kind) {
            case Kind::Down:
                if (p.down) {
                    Log::Warning(
                        Cat("pointer ", e.pointerId, " went down twice; releasing it first"));
                    // Released where it last was, so the first press gets its up call before the
                    // second begins.
                    Release(p, RaycastTopmost(p.data.position));
                }
                p.data.delta = e.position - p.data.position;
                p.data.position = e.position;
                Press(p, RaycastTopmost(e.position));
                break;
            case Kind::Move:
                Move(p, e.position);
                break;
            case Kind::Up:
                if (!p.down) {  // never pressed: at most a hover move
                    Move(p, e.position);
                    keep = e.pointerId < 0;
                    break;
                }
                // The finger may have moved since the last move event; this gives a drag its final
                // position before it ends.
                if (e.position != p.data.position) Move(p, e.position);
                // Going on would send release calls for a press that has just been dropped.
                if (cancelCount_ != cancels) return;
                Release(p, RaycastTopmost(e.position));
                keep = e.pointerId < 0;  // touches end with their finger; the mouse stays
                break;
        }
        // Storing p after a cancel would bring the dropped pointer back, so the rest of the batch
        // is given up.
        if (cancelCount_ != cancels) return;  // a handler dropped every pointer
        if (keep)
            pointers_[e.pointerId] = p;
        else
            pointers_.erase(e.pointerId);
    }
}

void EventSystem::Press(Pointer& p, Ref<GameObject> hit) {
    PointerEventData& d = p.data;
    p.down = true;
    d.pressPosition = d.position;
    d.eligibleForClick = true;
    d.dragging = false;
    // Set before the handlers run, since OnInitializePotentialDrag() may turn it off for this
    // press.
    d.useDragThreshold = true;
    d.pointerEnter = hit;
    d.rawPointerPress = hit;
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;

    DeselectIfSelectionChanged(hit);
    Ref<GameObject> press = ExecuteHierarchy<PointerDownHandler>(
        hit.get(), [&](PointerDownHandler& h) { h.OnPointerDown(d); });
    // When nothing takes the press itself, the object that would take the click is remembered, so
    // Release() can match it.
    if (!press) press = FindHandlerObject<PointerClickHandler>(hit.get());
    d.pointerPress = press;
    // Found separately from the press target: a button in a scrolling list can hold the press
    // while the list gets the drag.
    d.pointerDrag = FindHandlerObject<DragHandler>(hit.get());
    Execute<InitializePotentialDragHandler>(
        d.pointerDrag.get(),
        [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(Pointer& p, Vec2 position) {
    PointerEventData& d = p.data;
    d.delta = position - d.position;
    d.position = position;
    // Updated for pointers that are not down too, which is what hovering needs.
    d.pointerEnter = RaycastTopmost(position);
    if (!p.down || d.delta == Vec2(0, 0) || !d.pointerDrag) return;
    if (!d.dragging) {
        const Vec2 moved = d.position - d.pressPosition;
        const float t = static_cast<float>(pixelDragThreshold);
        // Measured from where the press began, so slow movement adds up. With a threshold of 10, a
        // move of (6, 8) gives 100, which is not below 100, and the drag starts.
        if (d.useDragThreshold && glm::dot(moved, moved) < t * t) return;
        Execute<BeginDragHandler>(d.pointerDrag.get(),
                                  [&](BeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    // When another object takes over as a drag, the pressed one gets its up call and loses its
    // click. If one object handles both, the press stays and a release over it still clicks.
    if (d.pointerPress && d.pointerPress != d.pointerDrag) {
        Execute<PointerUpHandler>(d.pointerPress.get(),
                                  [&](PointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Also runs for the move that started the drag, right after OnBeginDrag().
    Execute<DragHandler>(d.pointerDrag.get(), [&](DragHandler& h) { h.OnDrag(d); });
}

// The order is up, click, end of drag; the state is cleared last because the handlers still read
// it.
void EventSystem::Release(Pointer& p, Ref<GameObject> hit) {
    PointerEventData& d = p.data;
    d.pointerEnter = hit;
    // A copy, so the click test below still has the object even if the up handler changes the
    // event data.
    const Ref<GameObject> press = d.pointerPress;
    Execute<PointerUpHandler>(press.get(), [&](PointerUpHandler& h) { h.OnPointerUp(d); });
    // Looked up from what is under the pointer now: pressing one button and releasing over another
    // clicks neither.
    GameObject* clickHandler = FindHandlerObject<PointerClickHandler>(hit.get());
    if (press && press.get() == clickHandler && d.eligibleForClick)
        Execute<PointerClickHandler>(press.get(),
                                     [&](PointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging)
        Execute<EndDragHandler>(d.pointerDrag.get(), [&](EndDragHandler& h) { h.OnEndDrag(d); });
    // The mouse's entry outlives the release, so nothing of this press may remain for its next
    // move.
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
    p.down = false;
}

}  // namespace rb::ui
