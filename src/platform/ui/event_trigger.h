#pragma once
// Scene-configured pointer events on any widget: each pointer event the object
// receives runs the matching event, so scene code can bind a behaviour's operation to
// pointer down, up, click or the drags ("Press_Kelo" on down and up, for example).
// Like every handler it takes the events for its object, so a Button on an object
// below it no longer receives the ones it shares.

#include "platform/core/behaviour.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_event.h"

namespace rb::ui {

using PointerEvent = UiEventT<PointerEventData&>;

class EventTrigger : public Behaviour,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
    RB_CLASS(EventTrigger)
  public:
    EventTrigger() {
        onPointerDown.SetOwner(this, "onPointerDown");
        onPointerUp.SetOwner(this, "onPointerUp");
        onPointerClick.SetOwner(this, "onPointerClick");
        onBeginDrag.SetOwner(this, "onBeginDrag");
        onDrag.SetOwner(this, "onDrag");
        onEndDrag.SetOwner(this, "onEndDrag");
    }

    PointerEvent onPointerDown, onPointerUp, onPointerClick, onBeginDrag, onDrag, onEndDrag;

    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
};

}  // namespace rb::ui
