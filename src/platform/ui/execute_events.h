#pragma once
// Sending one pointer or selection event to the components of an object that handle
// it. Only active and enabled components hear events. The handlers are gathered
// before any runs, as a handler may add, remove or destroy components.

#include <functional>
#include <vector>

#include "platform/core/game_object.h"

namespace rb::ui {

// The components of `object` that implement H and are active and enabled.
template <typename H>
std::vector<Ref<Component>> HandlersOn(const GameObject& object) {
    std::vector<Ref<Component>> out;
    if (!object.activeInHierarchy()) return out;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.component(i);
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) out.emplace_back(c);
    }
    return out;
}

// Runs `fn` on every handler of H on `object`; false when it has none.
template <typename H>
bool Execute(GameObject* object, const std::function<void(H&)>& fn) {
    if (!object) return false;
    const std::vector<Ref<Component>> handlers = HandlersOn<H>(*object);
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
    }
    return !handlers.empty();
}

// The nearest object, from `object` up through its parents, with a handler of H.
template <typename H>
GameObject* FindHandlerObject(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        if (!HandlersOn<H>(*o).empty()) return o;
    return nullptr;
}

// Sends the event to the nearest object that handles it; returns that object or null.
template <typename H>
GameObject* ExecuteHierarchy(GameObject* object, const std::function<void(H&)>& fn) {
    GameObject* target = FindHandlerObject<H>(object);
    if (target) Execute<H>(target, fn);
    return target;
}

}  // namespace rb::ui
