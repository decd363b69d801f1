/*
 * Owns a scene's root objects and, through them, the whole tree, since each parent holds its
 * children. Objects enter as new ones or as adopted roots, and leave the root list through
 * ReleaseRoot, which hands ownership to the caller. Lookups are built on one depth-first walk that
 * tests each object's path, so results come in tree order.
 */
#include "platform/core/scene.h"

#include <algorithm>

namespace rb {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string objectName, GameObject* parent) {
    // The parent's scene wins over this one, so a child and its parent start out in the same
    // scene.
    Scene& home = parent ? parent->scene() : *this;
    auto object = std::make_unique<GameObject>(std::move(objectName), home);
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        // Comes after the parent link is set, because the world pose now depends on the parent.
        raw->transform().Changed();
        raw->activeInHierarchy_ = parent->activeInHierarchy();
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return raw;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object) {
    object->parent_ = nullptr;
    object->transform().Changed();
    object->SetSceneRecursive(*this);
    roots_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [object](const auto& p) { return p.get() == object; });
    // Only roots can be released; a child or an object of another scene gives null and changes
    // nothing.
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

namespace {

void Walk(GameObject& o, const std::function<void(GameObject&)>& fn) {
    fn(o);
    // The child count is read afresh each turn, so children that fn appends here are visited too.
    for (std::size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i), fn);
}

// True when the object's path ends with the '/'-separated names of `path`.
bool PathMatches(const GameObject& o, std::string_view path) {
    // Compares names from the end while climbing the parents. For "A/B" the object must be named
    // B, then path shrinks to "A" and its parent must be named A; ancestors above that are not
    // checked.
    const GameObject* at = &o;
    while (true) {
        const auto slash = path.rfind('/');
        const std::string_view last =
            slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!at || at->name != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        at = at->parent();
    }
}

}  // namespace

void Scene::ForEach(const std::function<void(GameObject&)>& fn) const {
    for (std::size_t i = 0; i < roots_.size(); ++i) Walk(*roots_[i], fn);
}

std::vector<GameObject*> Scene::FindAll(std::string_view path) const {
    std::vector<GameObject*> out;
    // An empty path would otherwise match objects whose name is empty.
    if (path.empty()) return out;
    ForEach([&](GameObject& o) {
        if (PathMatches(o, path)) out.push_back(&o);
    });
    return out;
}

GameObject* Scene::Find(std::string_view path) const {
    auto all = FindAll(path);
    return all.empty() ? nullptr : all.front();
}

}  // namespace rb
