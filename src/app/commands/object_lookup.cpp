/*
 * Finds the one object a typed name or path stands for, or returns null with the reason already in
 * the reply.
 */
#include "app/commands/object_lookup.h"

#include "app/console/console.h"
#include "platform/core/engine.h"

namespace rb {

GameObject* FindUniqueObject(Engine& engine, std::string_view path, ConsoleReply& reply) {
    std::vector<GameObject*> found;
    if (Scene* s = engine.activeScene()) found = s->FindAll(path);
    // Matches from both scenes are counted together, so a name found once in each is ambiguous and
    // is refused.
    for (GameObject* o : engine.persistentScene().FindAll(path)) found.push_back(o);
    if (found.size() == 1) return found.front();
    if (found.empty())
        reply.Error("no object named " + std::string(path));
    else
        reply.Error(std::string(path) + " matches " + std::to_string(found.size()) +
                    " objects; name its parent too, as Parent/" + std::string(path));
    return nullptr;
}

}  // namespace rb
