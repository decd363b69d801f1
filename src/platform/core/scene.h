#pragma once
// A scene: the root objects it owns, its name and its build index.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"

namespace rb {

class Engine;

class Scene {
  public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    // A new active object, a root of this scene or a child of `parent`.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);

    std::size_t rootCount() const { return roots_.size(); }
    GameObject* root(std::size_t i) const { return roots_[i].get(); }

    // Every object whose path ends with `path` ("Name" or "Parent/Child"), active or not.
    std::vector<GameObject*> FindAll(std::string_view path) const;
    // The first object (depth first) matching `path`, or null.
    GameObject* Find(std::string_view path) const;
    // Depth-first walk over every object of the scene.
    void ForEach(const std::function<void(GameObject&)>& fn) const;

    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = true) const {
        std::vector<T*> out;
        for (const auto& r : roots_)
            for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }

  private:
    friend class GameObject;
    friend class Engine;

    void AdoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* object);

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace rb
