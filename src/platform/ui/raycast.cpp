/*
 * Builds the back-to-front list of drawn graphics and answers hit tests from that same list.
 * FindCanvases descends each scene until it meets a canvas, then Walk gathers the tree beneath it,
 * deriving each child's space from its parent's. The per-canvas lists are sorted by sortingOrder
 * and joined, and hit tests read the result in reverse.
 */
#include "platform/ui/raycast.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace rb::ui {

namespace {

// One root canvas with its graphics in draw order. Grouping them lets whole canvases be sorted
// without disturbing the order inside each.
struct CanvasItems {
    const Canvas* canvas;
    std::vector<DrawItem> items;
};

// Adds the object's own graphics before visiting its children, so children draw over their
// parents. `space` is the object's own space, already worked out by the caller.
void Walk(const GameObject& object, const UiSpace& space, CanvasItems& out) {
    if (!object.activeInHierarchy()) return;
    for (Graphic* g : object.GetComponents<Graphic>()) {
        if (!g->isActiveAndEnabled()) continue;
        out.items.push_back({g, out.canvas, space, space.ScreenRect()});
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const GameObject& child = *object.child(i);
        if (!child.activeInHierarchy()) continue;
        // A disabled nested canvas hides its whole subtree. An enabled one is walked like any
        // other object, and its items still carry the root canvas, so its own sortingOrder plays
        // no part here.
        if (const Canvas* nested = child.GetComponent<Canvas>(); nested && !nested->enabled())
            continue;
        Walk(child, ChildSpace(space, child), out);
    }
}

void FindCanvases(const GameObject& object, Vec2 screenSize, std::vector<CanvasItems>& out) {
    if (!object.activeInHierarchy()) return;
    if (const Canvas* c = object.GetComponent<Canvas>()) {
        // A root canvas; the ones below it belong to its tree.
        if (!c->enabled()) return;
        out.push_back({c, {}});
        // The reference from out.back() stays valid because Walk appends to this canvas's items
        // and does not grow `out`.
        Walk(object, CanvasSpace(*c, screenSize), out.back());
        return;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        FindCanvases(*object.child(i), screenSize, out);
}

}  // namespace

std::vector<DrawItem> CollectDrawItems(const std::vector<const Scene*>& scenes, Vec2 screenSize) {
    std::vector<CanvasItems> canvases;
    for (const Scene* scene : scenes) {
        if (!scene) continue;
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            FindCanvases(*scene->root(i), screenSize, canvases);
    }
    // The sort must be stable to keep ties in scene order: orders 5, 0, 5 become 0, 5, 5 with the
    // first 5 still behind the second.
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    std::vector<DrawItem> out;
    for (auto& c : canvases) out.insert(out.end(), c.items.begin(), c.items.end());
    return out;
}

std::vector<const Scene*> UiScenes(Engine& engine) {
    std::vector<const Scene*> scenes;
    if (engine.activeScene()) scenes.push_back(engine.activeScene());
    // Added last, so on equal sortingOrder the persistent scene's canvases draw over the active
    // scene's and are hit first.
    scenes.push_back(&engine.persistentScene());
    return scenes;
}

std::vector<const Scene*> UiScenes() {
    Engine* e = Engine::Current();
    return e ? UiScenes(*e) : std::vector<const Scene*>{};
}

std::vector<DrawItem> RaycastAll(const std::vector<const Scene*>& scenes, Vec2 screenPoint,
                                 Vec2 screenSize) {
    std::vector<DrawItem> items = CollectDrawItems(scenes, screenSize);
    std::vector<DrawItem> hits;
    // Going backwards puts the graphic drawn last at the front, which is the one RaycastTopmost
    // takes.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->graphic->raycastTarget && it->screenRect.Contains(screenPoint)) hits.push_back(*it);
    return hits;
}

GameObject* RaycastTopmost(const std::vector<const Scene*>& scenes, Vec2 screenPoint,
                           Vec2 screenSize) {
    std::vector<DrawItem> hits = RaycastAll(scenes, screenPoint, screenSize);
    return hits.empty() ? nullptr : &hits.front().graphic->gameObject();
}

}  // namespace rb::ui
