#pragma once
// Turns pointers into UI events and keeps the selected object. One per engine; it
// takes part in the frame as an EngineSystem and dispatches queued pointer input in
// the input stage (register the input layer's system before it, so a frame's touches
// are dispatched the same frame).
//
// A press goes to the nearest pointer-down handler from the topmost raycast-target
// widget under the pointer up through its parents (or, with none, to the nearest click
// handler); the release goes to the same object, and a click follows when the release
// is over an object whose nearest click handler is that object. Moving a pressed
// pointer by pixelDragThreshold pixels begins a drag on the nearest drag handler of the
// pressed object; it then gets drag events and an end-drag on release. Once a drag
// begins on another object than the pressed one, the press is cancelled (it gets its
// pointer-up and no click).

#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/pointer_events.h"

namespace rb::ui {

// What a call on the event system did: ok, or the reason it did nothing.
struct UiResult {
    bool ok = true;
    std::string error;

    static UiResult Ok() { return {}; }
    static UiResult Fail(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

class EventSystem : public EngineSystem {
  public:
    // Registers itself with the engine (and as Current()); the destructor undoes both.
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* Current();

    int pixelDragThreshold = 10;

    // A click on `object` now, as a pointer pressed and released on it would give:
    // pointer down (bubbling to the nearest handler), selection, pointer up, click. Fails,
    // sending nothing, when the object is inactive in the hierarchy, nothing on it or
    // its parents takes a click, or the widget the press goes to is not interactable;
    // fails after sending down and up when a nearer pointer-down handler that takes no
    // click swallowed the press (as it would for a real pointer).
    UiResult Click(GameObject& object);

    // Pointer input in screen pixels (origin bottom left, y up), queued and dispatched
    // in the next input stage, or at once by DispatchPending().
    void PointerDown(int pointerId, Vec2 screenPosition);
    void PointerMove(int pointerId, Vec2 screenPosition);
    void PointerUp(int pointerId, Vec2 screenPosition);
    void DispatchPending();
    // Drops every pointer without sending anything (focus lost, scene unloaded).
    void CancelPointers();

    // The topmost raycast-target widget's object at a screen point, or null.
    GameObject* RaycastTopmost(Vec2 screenPosition) const;
    // Whether the pointer's last position is over a raycast-target widget (so the
    // world under it should not take the touch).
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMousePointerId) const;
    // The pressed pointer's event data, or null when it is not down.
    const PointerEventData* PressedPointer(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Sends deselect to the old object and select to the new one (null clears).
    void SetSelectedGameObject(GameObject* object);

    // EngineSystem
    void Input() override { DispatchPending(); }
    void SceneUnloading(Scene& scene) override;

  private:
    enum class Kind { Down, Move, Up };
    struct Pending {
        Kind kind;
        int pointerId;
        Vec2 position;
    };
    struct Pointer {
        PointerEventData data;
        bool down = false;
    };

    // Handlers may destroy objects, load a scene or cancel the pointers, so the steps
    // work on a copy of the pointer and hold objects by Ref between handlers.
    Pointer PointerFor(int pointerId, Vec2 position);
    void Press(Pointer& p, Ref<GameObject> hit);
    void Release(Pointer& p, Ref<GameObject> hit);
    void Move(Pointer& p, Vec2 position);
    void DeselectIfSelectionChanged(const Ref<GameObject>& hit);

    Engine& engine_;
    EventSystem* previous_ = nullptr;
    std::vector<Pending> pending_;
    std::map<int, Pointer> pointers_;
    Ref<GameObject> selected_;
    bool selectionGuard_ = false;
    unsigned cancelCount_ = 0;  // bumped by CancelPointers
};

}  // namespace rb::ui
