/*
 * Turns an operation name into a callable binding when scene code adds a persistent call, and logs
 * the calls that cannot run. Binding keeps the class and operation as text beside the resolved
 * pointer, so a later message can still name a call whose target is gone.
 */
#include "platform/ui/ui_event.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace rb::ui {

std::string PersistentCall::Describe() const {
    return Cat(className, ".", operation, op && !op->takesInt ? "()" : Cat("(", argument, ")"));
}

namespace detail {

std::string EventContext(const Component* owner, std::string_view name) {
    if (!owner) return std::string(name);
    return Cat(owner->gameObject().Path(), " ", name);
}

bool BindPersistent(PersistentCall& call, Behaviour* target, std::string_view operation,
                    int argument, const std::string& context) {
    const std::size_t dot = operation.find('.');
    // "MianMenu.Mode_Selection" splits into class "MianMenu" and operation "Mode_Selection";
    // without a dot the class stays empty and the class check is skipped.
    std::string_view cls =
        dot == std::string_view::npos ? std::string_view{} : operation.substr(0, dot);
    std::string_view op = dot == std::string_view::npos ? operation : operation.substr(dot + 1);
    if (!target) {
        Log::Error(Cat(context, ": persistent call ", operation, " has no target"));
        return false;
    }
    // Filled before the remaining checks, so a call that fails them can still be stored and
    // described. Its null op sends each later Invoke to RunPersistent.
    call.target = target;
    call.className = std::string(target->ClassName());
    call.operation = std::string(op);
    call.argument = argument;
    call.op = nullptr;
    if (!cls.empty() && cls != call.className) {
        Log::Error(Cat(context, ": ", operation, " cannot run on ", target->gameObject().Path(),
                       ", which is a ", call.className));
        return false;
    }
    call.op = Bindings::Find(call.className, call.operation);
    if (!call.op) {
        Log::Error(Cat(context, ": no bindable operation ", call.className, ".", call.operation));
        return false;
    }
    return true;
}

void RunPersistent(const PersistentCall& call, const std::string& context) {
    if (!call.op) {
        Log::Error(Cat(context, ": no bindable operation ", call.className, ".", call.operation));
        return;
    }
    if (!call.target) {
        Log::Error(Cat(context, ": the target of ", call.Describe(), " is gone"));
        return;
    }
    call.op->invoke(*call.target, call.argument);
}

}  // namespace detail
}  // namespace rb::ui
