/*
 * Keeps a tree of owned objects consistent while parts are attached, moved, and switched on or
 * off. A parent's child list owns its children and the scene owns the roots, so a move first takes
 * the owning pointer out and then hands it on. The cached activeInHierarchy_ is recomputed after a
 * move or a switch, and PropagateActive carries a change down to components and children. Hooks
 * can run inside these calls, so SetActive and SetParent hold a BusyScope, which postpones
 * destroys asked for by those hooks.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace rb {

GameObject::GameObject(std::string objectName, Scene& scene)
    : name(std::move(objectName)), transform_(*this), scene_(&scene) {}

GameObject::~GameObject() {
    Kill();
    // Children and components go first, while this object still exists for them.
    children_.clear();
    components_.clear();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Owner and list entry are set before the engine is told, because outside a batch the
    // component may be awakened before AddComponent returns.
    c->owner_ = this;
    components_.push_back(std::move(component));
    Engine& engine = scene_->engine();
    if (engine.batchDepth_ > 0)
        engine.QueueAwaken(*c);
    else
        engine.Awaken(*c);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    Engine::BusyScope busy(scene_->engine());
    activeSelf_ = value;
    // Under an inactive parent, switching on only records activeSelf_; the components hear of it
    // once the parent becomes active.
    const bool parentActive = !parent_ || parent_->activeInHierarchy_;
    const bool now = value && parentActive;
    if (now != activeInHierarchy_) PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
    activeInHierarchy_ = nowActive;
    Engine& engine = scene_->engine();
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (nowActive) {
            if (!c.created_) {
                // A component not yet created is awakened now, unless an open batch still holds it
                // and will do so when it closes.
                if (!c.awaitingBatch_) engine.Awaken(c);
            } else if (c.enabled_ && !c.live_) {
                c.DoActivate();
            }
        } else if (c.live_) {
            c.DoDeactivate();
        }
        // The nested call has already walked the tree with the newer value; going on would apply
        // the outdated one over it.
        if (activeInHierarchy_ != nowActive) return;  // a hook flipped us again
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject& child = *children_[i];
        // A child switched off by itself stays inactive whatever its ancestors do, so its whole
        // subtree is skipped.
        if (child.activeSelf_ && child.activeInHierarchy_ != nowActive)
            child.PropagateActive(nowActive);
    }
}

void GameObject::SetSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

// The returned pointer is the sole owner: a caller that drops it deletes the object and its
// subtree.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& p) { return p.get() == this; });
        // Moved out before the erase, which would otherwise delete this object.
        std::unique_ptr<GameObject> self = std::move(*it);
        siblings.erase(it);
        parent_ = nullptr;
        transform_.Changed();
        return self;
    }
    return scene_->ReleaseRoot(this);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would leave the subtree owning itself, reachable from no scene.
    if (newParent == this || (newParent && newParent->IsChildOf(*this))) {
        Log::Error(Cat("cannot parent ", name, " under its own descendant"));
        return;
    }
    Engine::BusyScope busy(scene_->engine());
    // The world pose must be read before detaching, while the old parent still contributes to it.
    const Vec3 pos = transform_.position();
    const Quat rot = transform_.rotation();
    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (newParent) {
        if (&newParent->scene() != scene_) SetSceneRecursive(newParent->scene());
        parent_ = newParent;
        transform_.Changed();
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->AdoptRoot(std::move(self));
    }
    if (worldPositionStays) transform_.SetPositionAndRotation(pos, rot);
    // Comes last, so hooks set off by the move see the final parent, scene and pose.
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now != activeInHierarchy_) PropagateActive(now);
}

void GameObject::SetAsFirstSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(),
                     [this](const std::unique_ptr<GameObject>& c) { return c.get() == this; });
    // With children A, B, C, calling this on C gives C, A, B: the others keep their order.
    if (it != siblings.end()) std::rotate(siblings.begin(), it, it + 1);
}

// Walks down one path segment per round. An empty path returns this object, and the first child
// with a matching name wins without backtracking: if two children are called "A" and just the
// second has a "B", "A/B" gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

}  // namespace rb
