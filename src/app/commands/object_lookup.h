#pragma once
// Finding the one scene object a console command names.

#include <string_view>

namespace rb {

class ConsoleReply;
class Engine;
class GameObject;

// The object whose path ends with `path`, in the active scene or among the objects
// that survive loads. Missing or ambiguous: an error on `reply` and null.
GameObject* FindUniqueObject(Engine& engine, std::string_view path, ConsoleReply& reply);

}  // namespace rb
