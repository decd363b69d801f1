#pragma once
// A UI event as a scene configures it: persistent calls, set by the scene code that
// builds the widget (a target behaviour plus a bindable operation and its int
// argument, resolved through rb::Bindings), and runtime listeners added by game code.
// The two lists are kept apart: RemoveAllListeners() drops only the runtime ones, so
// a button's scene wiring survives game code re-binding it.
//
//   yes->onClick.AddPersistent(mianMenu, "Mode_Selection", 2);   // scene code
//   yes->onClick.RemoveAllListeners();                            // game code
//   yes->onClick.AddListener([this] { Play_Level(); });
//
// Invoke runs the persistent calls first, in the order they were added, then the
// listeners. A persistent call whose target is gone or whose operation is unknown logs
// an error and is skipped; the others still run. Listeners added or removed during an
// Invoke take effect from the next one.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/bindings.h"

namespace rb::ui {

struct PersistentCall {
    Ref<Behaviour> target;
    std::string className;
    std::string operation;
    int argument = 0;
    const BindableOperation* op = nullptr;  // null when the operation is unknown

    // "MianMenu.Mode_Selection(2)"
    std::string Describe() const;
};

namespace detail {
// Fills `call` for `target` and `operation` ("Operation", or "Class.Operation" with the
// target's class); logs and returns false when it cannot be bound. `call` is filled
// either way unless the target is null.
bool BindPersistent(PersistentCall& call, Behaviour* target, std::string_view operation,
                    int argument, const std::string& context);
// Runs one persistent call, or logs why it cannot.
void RunPersistent(const PersistentCall& call, const std::string& context);
std::string EventContext(const Component* owner, std::string_view name);
}  // namespace detail

template <typename... Args>
class UiEventT {
  public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint32_t;

    UiEventT() = default;
    explicit UiEventT(std::string_view name) : name_(name) {}

    // Names the event in log lines: "Canvas/Yes onClick". Widgets set it for their own
    // events.
    void SetOwner(const Component* owner, std::string_view name) {
        owner_ = owner;
        name_ = name;
    }

    // --- persistent calls (scene code) --------------------------------------------
    // Binds `operation` of the target's class. An unknown operation is logged now (and
    // again on each Invoke, as a missing method in a scene is); false then. A null
    // target is logged and not stored.
    bool AddPersistent(Behaviour* target, std::string_view operation, int argument = 0) {
        PersistentCall call;
        const bool ok = detail::BindPersistent(call, target, operation, argument, Context());
        if (target) persistent_.push_back(std::move(call));
        return ok;
    }
    std::size_t persistentCount() const { return persistent_.size(); }
    const PersistentCall& persistentCall(std::size_t i) const { return persistent_[i]; }
    // For scene code that rebuilds a widget's wiring; game code never needs it.
    void ClearPersistent() { persistent_.clear(); }

    // --- runtime listeners (game code) ---------------------------------------------
    ListenerId AddListener(Listener listener) {
        const ListenerId id = nextId_++;
        listeners_.emplace_back(id, std::move(listener));
        return id;
    }
    bool RemoveListener(ListenerId id) {
        return std::erase_if(listeners_, [id](const auto& e) { return e.first == id; }) > 0;
    }
    // Removes every listener added by code; persistent calls stay.
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        if (persistent_.empty() && listeners_.empty()) return;
        // Copies: a call may rewire this event or destroy the widget that holds it.
        const auto persistent = persistent_;
        const auto listeners = listeners_;
        const Ref<const Component> owner = owner_;
        const std::string name = name_;
        for (const PersistentCall& call : persistent) {
            if (call.target && call.op) {
                call.op->invoke(*call.target, call.argument);
            } else {
                detail::RunPersistent(call, detail::EventContext(owner.get(), name));
            }
        }
        for (const auto& entry : listeners)
            if (entry.second) entry.second(args...);
    }

  private:
    std::string Context() const { return detail::EventContext(owner_.get(), name_); }

    std::vector<PersistentCall> persistent_;
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId nextId_ = 1;
    Ref<const Component> owner_;
    std::string name_ = "event";
};

using UiEvent = UiEventT<>;
using UiEventFloat = UiEventT<float>;
using UiEventBool = UiEventT<bool>;
using UiEventString = UiEventT<const std::string&>;

}  // namespace rb::ui
