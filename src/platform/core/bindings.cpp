/*
 * Keeps a process-wide map from "Class.Operation" to a callable, and picks the object a call
 * should run on. Registrars fill the map during static initialisation; lookups return pointers
 * into it, which stay valid as more entries are added because map nodes do not move.
 */
#include "platform/core/bindings.h"

#include <map>

#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace rb {

namespace {
std::map<std::string, BindableOperation, std::less<>>& Registry() {
    // Built on first use, since registrars in other source files may run before this file's own
    // statics are set up.
    static std::map<std::string, BindableOperation, std::less<>> registry;
    return registry;
}

void CollectLive(const Scene& scene, std::string_view cls, std::vector<Behaviour*>& out) {
    scene.ForEach([&](GameObject& o) {
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(o.component(i));
            if (b && b->IsAlive() && b->ClassName() == cls) out.push_back(b);
        }
    });
}
}  // namespace

void Bindings::Register(BindableOperation op) {
    // The key is built before op is moved from; registering the same key again replaces the
    // earlier entry.
    std::string key = op.className + "." + op.operation;
    Registry()[key] = std::move(op);
}

const BindableOperation* Bindings::Find(std::string_view qualifiedName) {
    auto it = Registry().find(qualifiedName);
    return it == Registry().end() ? nullptr : &it->second;
}

const BindableOperation* Bindings::Find(std::string_view className, std::string_view operation) {
    return Find(std::string(className) + "." + std::string(operation));
}

std::vector<const BindableOperation*> Bindings::All() {
    std::vector<const BindableOperation*> out;
    for (const auto& [key, op] : Registry()) out.push_back(&op);
    return out;
}

Behaviour* Bindings::ResolveTarget(const BindableOperation& op, const Scene* scene,
                                   const Scene* persistent, std::string& error) {
    // A registered instance wins even when several live ones exist; a null from it falls through
    // to the search of both scenes.
    if (op.registeredInstance)
        if (Behaviour* b = op.registeredInstance()) return b;
    std::vector<Behaviour*> found;
    if (scene) CollectLive(*scene, op.className, found);
    if (persistent) CollectLive(*persistent, op.className, found);
    if (found.size() == 1) return found.front();
    error = found.empty() ? Cat("no ", op.className, " in the scene")
                          : Cat(found.size(), " instances of ", op.className, " in the scene");
    return nullptr;
}

}  // namespace rb
