#pragma once
// The controls a player can press right now: widgets that take a touch or a click (an
// interactable selectable, or an object with scene-configured pointer events) whose
// middle is not covered by anything drawn over them. The touch area under a scene's
// canvases (a negative sorting order: the world itself) is not a control.

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/rect.h"

namespace rb::ui {

struct Pressable {
    GameObject* object = nullptr;
    Rect rect;  // screen pixels, y up
};

// In draw order, back to front.
std::vector<Pressable> VisiblePressables(const std::vector<const Scene*>& scenes, Vec2 screenSize);

}  // namespace rb::ui
