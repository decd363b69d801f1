#pragma once
// The layout of one UI object relative to its parent's rectangle, as in a
// rect-transform: the anchors pick a point (anchorMin == anchorMax) or a region
// (stretch) of the parent, in fractions 0..1; anchoredPosition moves the pivot from the
// anchors' reference point; sizeDelta is the size for point anchors and what is added
// to the anchored region for stretch anchors. Units are canvas units (reference
// pixels; see Canvas). Screen rectangles come from ui::ScreenRect (layout.h).
//
// The object's Transform still matters: its local scale (x, y) scales the rectangle and
// its children about the pivot; its local rotation is drawn about the pivot but not
// used for hit testing (the game only spins round widgets).

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rb::ui {

class UiRect : public Component {
    RB_CLASS(UiRect)
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Point anchors at `anchor` (both min and max).
    void SetAnchor(Vec2 anchor) {
        anchorMin = anchor;
        anchorMax = anchor;
    }
    // Stretch over the whole parent, inset by `inset` canvas units on every side.
    void Stretch(float inset = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {0, 0};
        sizeDelta = {-2 * inset, -2 * inset};
    }
};

}  // namespace rb::ui
