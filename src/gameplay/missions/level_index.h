#pragma once
// Reading a mission's stored level counter and keeping it inside the level tables.

#include <string_view>

namespace rb {

// The key of the current "MODE" among four (an empty entry: that environment has
// none), or null for a "MODE" outside 0 to 3.
const char* CounterKey(const char* const (&keys)[4]);

// Once every level of an environment is won its starter keeps offering the last one:
// the counter grows past the tables, the index stops at their end. -1 for no levels.
int ClampToLevels(int counter, int levels);

// True when the trigger's other collider is the jeep's.
class Collider;
bool IsJeep(const Collider& other);

}  // namespace rb
