#pragma once
// The live (active and enabled) components of one kind, so the renderer finds its
// cameras, lights and renderers without walking the scenes every frame. Components
// join in OnActivate and leave in OnDeactivate; the list spans every engine, so
// readers keep the ones of their own engine (OfEngine).

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace rb {

template <typename T>
class LiveList {
  public:
    static void Add(T* item) {
        auto& l = Items();
        if (std::find(l.begin(), l.end(), item) == l.end()) l.push_back(item);
    }
    static void Remove(T* item) { std::erase(Items(), item); }
    // In activation order.
    static const std::vector<T*>& All() { return Items(); }
    static std::vector<T*> OfEngine(const Engine* engine) {
        std::vector<T*> out;
        for (T* t : Items())
            if (&t->gameObject().scene().engine() == engine) out.push_back(t);
        return out;
    }

  private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace rb
