#pragma once
// Where UI objects land on the screen. Pure math over the UiRect / Canvas / Transform
// values of an object and its parents; nothing is cached, so a change to any of them
// shows in the next query.
//
// Every UI object has a local space: canvas units measured from its pivot, mapped to
// screen pixels by  screen = origin + scale * local  (scale carries the canvas scale
// and every Transform local scale on the way down). Its rectangle in that space is
// `local` (x = -width * pivot.x, y = -height * pivot.y, ...).
//
// An object between the canvas and a widget that has no UiRect is transparent: it has
// its parent's space and rectangle.

#include <optional>

#include "platform/core/game_object.h"
#include "platform/ui/rect.h"
#include "platform/ui/screen.h"

namespace rb::ui {

class UiRect;

struct UiSpace {
    Vec2 origin{0, 0};  // screen position of the pivot
    Vec2 scale{1, 1};   // pixels per local unit on each axis
    Rect local;         // the object's rectangle, relative to its pivot

    Vec2 ToScreen(Vec2 localPoint) const { return origin + scale * localPoint; }
    // A zero scale has no inverse: the point maps to the pivot.
    Vec2 ToLocal(Vec2 screenPoint) const;
    Rect ScreenRect() const { return Rect::MinMax(ToScreen(local.min()), ToScreen(local.max())); }
};

// The space of a root canvas on a screen of `screenSize` pixels.
UiSpace CanvasSpace(const class Canvas& canvas, Vec2 screenSize);
// The space of `child` given its parent's space (the step the layout takes per level).
UiSpace ChildSpace(const UiSpace& parent, const GameObject& child);

// The object's space, or nothing when the object is under no Canvas.
std::optional<UiSpace> SpaceOf(const GameObject& object, Vec2 screenSize = Screen::size());
// The object's rectangle in screen pixels (origin bottom left, y up).
std::optional<Rect> ScreenRect(const GameObject& object, Vec2 screenSize = Screen::size());
// The object's rectangle in its own space (canvas units, about the pivot), e.g. to read its
// laid-out width and height. Empty when it is under no Canvas.
Rect LocalRect(const GameObject& object, Vec2 screenSize = Screen::size());

// A screen point in the object's local space (relative to its pivot). False when the
// object is under no Canvas.
bool ScreenPointToLocalPoint(const GameObject& object, Vec2 screenPoint, Vec2& localPoint,
                             Vec2 screenSize = Screen::size());
bool LocalPointToScreenPoint(const GameObject& object, Vec2 localPoint, Vec2& screenPoint,
                             Vec2 screenSize = Screen::size());
// Moves the object (through its anchoredPosition) so its pivot sits at `screenPoint`.
// False when it has no UiRect or no Canvas above it.
bool SetPivotScreenPosition(GameObject& object, Vec2 screenPoint, Vec2 screenSize = Screen::size());

// Sets sizeDelta so a point-anchored widget shows `pixels` (a texture's size) at one
// canvas unit per texel.
void SetNativeSize(UiRect& rect, Vec2 pixels);

}  // namespace rb::ui
