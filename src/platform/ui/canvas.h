#pragma once
// The root of a UI tree: a screen-space overlay whose rectangle is the whole screen.
// With ScaleWithScreenSize the canvas measures the screen in reference pixels, so a
// scene designed at 1280x720 keeps its proportions on any phone:
//   Expand (default) - the whole reference area always fits: on 16:9 the canvas is
//     1280x720 units, on 20:9 it is 1600x720 (wider; edge-anchored widgets move out,
//     centred ones stay), on 4:3 it is 1280x960;
//   MatchWidthOrHeight - blends between matching width (0) and height (1) in log space;
//   Shrink - the reference area always covers the screen.
// A Canvas below another Canvas is an ordinary rectangle of its parent's tree (it may
// carry a UiRect) and draws with its root.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rb::ui {

class Canvas : public Component {
    RB_CLASS(Canvas)
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 1;  // for MatchWidthOrHeight: 0 width .. 1 height
    float scaleFactor = 1;         // for ConstantPixelSize
    // Canvases draw in ascending order (and the highest wins a hit); ties keep scene
    // order, the active scene before the persistent one.
    int sortingOrder = 0;

    // Pixels per canvas unit on a screen of `screenSize` pixels.
    float ScaleFor(Vec2 screenSize) const;
    // The root canvas above `object` (or the object itself), or null when the object
    // is in no UI tree.
    static Canvas* RootOf(const GameObject& object);
};

}  // namespace rb::ui
