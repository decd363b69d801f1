#pragma once
// The registry of operations that UI buttons (and the console's `call`) may run:
// "Class.Operation", with or without one integer argument. Scene code binds buttons
// by these names, so a button configured in a scene and a console call go through
// the same path.
//
//   RB_BINDABLE(MianMenu, Mode_Selection);       // void Mode_Selection(int)
//   RB_BINDABLE(MianMenu, Garage_StartBtn);      // void Garage_StartBtn()
//
// A class with bindable operations declares itself with RB_CLASS_DECL and puts
// RB_CLASS_DEF next to its RB_BINDABLE lines, or the linker may leave them out.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/behaviour.h"

namespace rb {

class Scene;

struct BindableOperation {
    std::string className;
    std::string operation;
    bool takesInt = false;
    // Runs the operation on `target`, which is of class `className`.
    std::function<void(Behaviour& target, int arg)> invoke;
    // The registered instance of the class (its static Instance), if it has one.
    std::function<Behaviour*()> registeredInstance;
};

class Bindings {
  public:
    static void Register(BindableOperation op);
    // "Class.Operation", or null.
    static const BindableOperation* Find(std::string_view qualifiedName);
    static const BindableOperation* Find(std::string_view className, std::string_view operation);
    static std::vector<const BindableOperation*> All();

    // The instance an unbound call runs on: the registered instance of the class, or
    // else the only live one in `scene` (or in the persistent scene). Sets `error` when
    // there is none or more than one.
    static Behaviour* ResolveTarget(const BindableOperation& op, const Scene* scene,
                                    const Scene* persistent, std::string& error);
};

namespace detail {
template <typename T, typename R>
BindableOperation MakeBindable(std::string_view cls, std::string_view op, R (T::*fn)()) {
    return {std::string(cls), std::string(op), false,
            [fn](Behaviour& b, int) { (static_cast<T&>(b).*fn)(); }, nullptr};
}
template <typename T, typename R>
BindableOperation MakeBindable(std::string_view cls, std::string_view op, R (T::*fn)(int)) {
    return {std::string(cls), std::string(op), true,
            [fn](Behaviour& b, int arg) { (static_cast<T&>(b).*fn)(arg); }, nullptr};
}
// A bool operation takes the scene's integer as false (0) or true (anything else).
template <typename T, typename R>
BindableOperation MakeBindable(std::string_view cls, std::string_view op, R (T::*fn)(bool)) {
    return {std::string(cls), std::string(op), true,
            [fn](Behaviour& b, int arg) { (static_cast<T&>(b).*fn)(arg != 0); }, nullptr};
}
template <typename T>
std::function<Behaviour*()> InstanceGetter() {
    if constexpr (requires { T::Instance.get(); })
        return [] { return static_cast<Behaviour*>(T::Instance.get()); };
    else if constexpr (requires { T::instance.get(); })
        return [] { return static_cast<Behaviour*>(T::instance.get()); };
    else
        return nullptr;
}
struct BindableRegistrar {
    explicit BindableRegistrar(BindableOperation op) { Bindings::Register(std::move(op)); }
};
}  // namespace detail

}  // namespace rb

#define RB_BINDABLE_CAT2(a, b) a##b
#define RB_BINDABLE_CAT(a, b) RB_BINDABLE_CAT2(a, b)
// Registers Class::Operation at start-up. Use at namespace scope in the class's .cpp.
#define RB_BINDABLE(Class, Operation)                                                      \
    static const ::rb::detail::BindableRegistrar RB_BINDABLE_CAT(rb_bindable_, __LINE__) { \
        [] {                                                                               \
            auto op = ::rb::detail::MakeBindable(#Class, #Operation, &Class::Operation);   \
            op.registeredInstance = ::rb::detail::InstanceGetter<Class>();                 \
            return op;                                                                     \
        }()                                                                                \
    }
