#pragma once
// Pointer events and the handler interfaces a behaviour implements to receive them.
// The EventSystem sends each event to the nearest object, from the one under the
// pointer up through its parents, that has an active and enabled component
// implementing the handler; every such component on that object receives it.
//
//   class FixedTouchField1 : public Behaviour, public ui::PointerDownHandler,
//                            public ui::PointerUpHandler { ... };
//
// Positions are screen pixels, origin bottom left, y up (see rect.h).

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace rb::ui {

class EventSystem;

struct PointerEventData {
    // Touches count from 0 in the order the platform numbers them; the mouse is
    // kMousePointerId; EventSystem::Click uses kClickPointerId.
    static constexpr int kMousePointerId = -1;
    static constexpr int kClickPointerId = -100;

    int pointerId = kMousePointerId;
    Vec2 position{0, 0};       // now
    Vec2 delta{0, 0};          // since the previous event of this pointer
    Vec2 pressPosition{0, 0};  // where it went down

    // The object under the pointer when it went down (what the hit test found), and the
    // handlers chosen then. pointerPress is the pointer-down handler (or, without one,
    // the click handler) and receives up and click; pointerDrag receives the drags.
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    // The object under the pointer now (updated on every event).
    Ref<GameObject> pointerEnter;

    bool eligibleForClick = false;
    bool dragging = false;
    // A handler's OnInitializePotentialDrag may clear this so dragging starts at the
    // first movement (a slider does).
    bool useDragThreshold = true;

    EventSystem* eventSystem = nullptr;
};

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// Sent on pointer down to the drag handler found then, before any drag begins.
class InitializePotentialDragHandler {
  public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
// Having this handler is what makes an object a drag target.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
// Selection changes (EventSystem::SetSelectedGameObject).
class SelectHandler {
  public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect(EventSystem& eventSystem) = 0;
};
class DeselectHandler {
  public:
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect(EventSystem& eventSystem) = 0;
};

}  // namespace rb::ui
