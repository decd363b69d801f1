#pragma once
// The order UI is drawn in and the hit test that follows it. One walk serves both, so
// what the player sees on top is what the pointer hits.
//
// Draw order: root canvases by sortingOrder (ties in scene order), and within a canvas
// depth first, parents before children, siblings in order, components in order. Only
// graphics that are active and enabled, under an enabled canvas, take part; an object
// inside a disabled nested canvas is hidden with it.

#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/layout.h"

namespace rb {
class Engine;
}

namespace rb::ui {

class Graphic;
class Canvas;

struct DrawItem {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;  // the root canvas
    UiSpace space;                   // the graphic's space
    Rect screenRect;                 // its rectangle in screen pixels
};

// Back to front, over the given scenes.
std::vector<DrawItem> CollectDrawItems(const std::vector<const Scene*>& scenes, Vec2 screenSize);
// The active and the persistent scene of `engine` (or of the current engine).
std::vector<const Scene*> UiScenes(Engine& engine);
std::vector<const Scene*> UiScenes();

// Raycast-target graphics whose rectangle holds `screenPoint`, topmost first.
std::vector<DrawItem> RaycastAll(const std::vector<const Scene*>& scenes, Vec2 screenPoint,
                                 Vec2 screenSize);
// The object of the topmost one, or null.
GameObject* RaycastTopmost(const std::vector<const Scene*>& scenes, Vec2 screenPoint,
                           Vec2 screenSize);

}  // namespace rb::ui
