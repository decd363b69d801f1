/*
 * Computes UI rectangles from the anchors, pivots and scales along an object's parent chain.
 * SpaceOf recurses up to the root canvas, whose space comes from the screen size, then applies
 * ChildSpace once per level on the way back down. The rectangle, point conversion and pivot
 * placement queries start from it, and give a failure or an empty rectangle when no canvas is
 * found.
 */
#include "platform/ui/layout.h"

#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace rb::ui {

namespace {
float SafeDiv(float a, float b) {
    return b == 0 ? 0 : a / b;
}

// Returns the canvas only when no ancestor has one. A nested canvas gives null here, so it is laid
// out through its UiRect like any other child.
const Canvas* OwnRootCanvas(const GameObject& object) {
    const Canvas* c = object.GetComponent<Canvas>();
    if (!c) return nullptr;
    for (const GameObject* p = object.parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return nullptr;  // a nested canvas
    return c;
}
}  // namespace

Vec2 UiSpace::ToLocal(Vec2 screenPoint) const {
    const Vec2 d = screenPoint - origin;
    return {SafeDiv(d.x, scale.x), SafeDiv(d.y, scale.y)};
}

UiSpace CanvasSpace(const Canvas& canvas, Vec2 screenSize) {
    const float s = canvas.ScaleFor(screenSize);
    // At scale 2 a 1280x720 screen is 640x360 units, and `local` runs from (-320, -180) to (320,
    // 180) about the centre.
    const Vec2 units = screenSize / s;
    UiSpace space;
    space.origin = screenSize * 0.5f;
    space.scale = {s, s};
    space.local = {-units.x * 0.5f, -units.y * 0.5f, units.x, units.y};
    return space;
}

UiSpace ChildSpace(const UiSpace& parent, const GameObject& child) {
    const UiRect* r = child.GetComponent<UiRect>();
    if (!r) return parent;
    const Rect& pr = parent.local;
    // Anchors are fractions of the parent's rectangle. In a parent running from x -100 to 100,
    // anchors 0.25 and 0.75 land at -50 and 50, and a sizeDelta of 20 makes the width 120.
    const Vec2 aMin = pr.min() + r->anchorMin * pr.size();
    const Vec2 aMax = pr.min() + r->anchorMax * pr.size();
    const Vec2 size = (aMax - aMin) + r->sizeDelta;
    // The pivot sits between the anchors by its own fraction, so sizeDelta grows the rectangle
    // around it. In the example above, pivot 0.5 lands at 0 and `local` runs from -60 to 60.
    const Vec2 pivotInParent = aMin + (aMax - aMin) * r->pivot + r->anchoredPosition;
    const Vec3& ls = child.transform().localScale();

    UiSpace space;
    space.origin = parent.ToScreen(pivotInParent);
    // Scales multiply down the tree, so a local scale also affects descendants. The origin above
    // uses the parent's scale alone: scaling an object leaves its pivot in place.
    space.scale = parent.scale * Vec2(ls.x, ls.y);
    space.local = {-size.x * r->pivot.x, -size.y * r->pivot.y, size.x, size.y};
    return space;
}

std::optional<UiSpace> SpaceOf(const GameObject& object, Vec2 screenSize) {
    // Tested before the parent, since a root canvas can itself have no parent. This is where the
    // recursion ends successfully.
    if (const Canvas* c = OwnRootCanvas(object)) return CanvasSpace(*c, screenSize);
    if (!object.parent()) return std::nullopt;
    std::optional<UiSpace> parent = SpaceOf(*object.parent(), screenSize);
    if (!parent) return std::nullopt;
    return ChildSpace(*parent, object);
}

std::optional<Rect> ScreenRect(const GameObject& object, Vec2 screenSize) {
    std::optional<UiSpace> s = SpaceOf(object, screenSize);
    if (!s) return std::nullopt;
    return s->ScreenRect();
}

Rect LocalRect(const GameObject& object, Vec2 screenSize) {
    std::optional<UiSpace> s = SpaceOf(object, screenSize);
    return s ? s->local : Rect{};
}

bool ScreenPointToLocalPoint(const GameObject& object, Vec2 screenPoint, Vec2& localPoint,
                             Vec2 screenSize) {
    std::optional<UiSpace> s = SpaceOf(object, screenSize);
    if (!s) return false;
    localPoint = s->ToLocal(screenPoint);
    return true;
}

bool LocalPointToScreenPoint(const GameObject& object, Vec2 localPoint, Vec2& screenPoint,
                             Vec2 screenSize) {
    std::optional<UiSpace> s = SpaceOf(object, screenSize);
    if (!s) return false;
    screenPoint = s->ToScreen(localPoint);
    return true;
}

bool SetPivotScreenPosition(GameObject& object, Vec2 screenPoint, Vec2 screenSize) {
    UiRect* r = object.GetComponent<UiRect>();
    if (!r || !object.parent()) return false;
    std::optional<UiSpace> own = SpaceOf(object, screenSize);
    std::optional<UiSpace> parent = SpaceOf(*object.parent(), screenSize);
    // A root canvas fails here when it has a parent, because that parent has no space.
    if (!own || !parent) return false;
    // The pivot moves by the screen offset, measured in the parent's units.
    const Vec2 delta = screenPoint - own->origin;
    // With a parent scale of 2, a 30 pixel offset adds 15 units. An axis scaled to zero does not
    // move.
    r->anchoredPosition +=
        Vec2(SafeDiv(delta.x, parent->scale.x), SafeDiv(delta.y, parent->scale.y));
    return true;
}

void SetNativeSize(UiRect& rect, Vec2 pixels) {
    // Equal anchors leave no span between them, so sizeDelta alone becomes the size.
    rect.anchorMax = rect.anchorMin;
    rect.sizeDelta = pixels;
}

}  // namespace rb::ui
