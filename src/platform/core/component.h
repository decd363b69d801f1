#pragma once
// A component is the unit attached to a scene object. It receives the lifecycle
// hooks that depend on being active: created the first time its object is active in
// the hierarchy, activated while it is active and enabled, destroyed with its object.

#include <string_view>

#include "platform/core/ref.h"

namespace rb {

class GameObject;
class Transform;
class Engine;

class Component : public Object {
  public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    // The class name the console and scene bindings use; behaviours declare it with
    // RB_CLASS(Name).
    virtual std::string_view ClassName() const { return "Component"; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Active in the hierarchy and enabled: between OnActivate and OnDeactivate.
    bool isActiveAndEnabled() const { return live_; }

  protected:
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class Engine;
    friend class Behaviour;

    // Engine-side transitions; keep the hooks in order and called once each.
    virtual void DoCreate();
    virtual void DoActivate();
    virtual void DoDeactivate();
    virtual void DoDestroy();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool awaitingBatch_ = false;  // created inside a batch that has not finished yet
    bool destroyed_ = false;
    bool destroyQueued_ = false;
};

}  // namespace rb

// Gives a component its runtime class name: RB_CLASS(MianMenu)
#define RB_CLASS(Name)                                    \
  public:                                                 \
    static constexpr std::string_view kClassName = #Name; \
    std::string_view ClassName() const override {         \
        return kClassName;                                \
    }

// The same for a class whose .cpp registers bindable operations (RB_BINDABLE): the
// .cpp says RB_CLASS_DEF(Name). Defining the name there anchors the class's vtable in
// that file, so whatever creates the class also links in its registrations.
#define RB_CLASS_DECL(Name)                               \
  public:                                                 \
    static constexpr std::string_view kClassName = #Name; \
    std::string_view ClassName() const override;
#define RB_CLASS_DEF(Name)                     \
    std::string_view Name::ClassName() const { \
        return kClassName;                     \
    }
