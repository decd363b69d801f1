/*
 * Turns the stored mode and counter into a usable key and table index, and tells the jeep by its
 * tag.
 */
#include "gameplay/missions/level_index.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/store/prefs.h"

namespace rb {

const char* CounterKey(const char* const (&keys)[4]) {
    const int mode = Prefs::GetInt("MODE");
    if (mode < 0 || mode > 3) return nullptr;
    const char* key = keys[mode];
    return key && *key ? key : nullptr;
}

int ClampToLevels(int counter, int levels) {
    if (levels <= 0) return -1;
    if (counter < 0) return 0;
    // With 10 levels, a counter of 4 stays 4 and 12 becomes 9.
    return counter < levels ? counter : levels - 1;
}

bool IsJeep(const Collider& other) {
    return other.gameObject().CompareTag("Vehicle");
}

}  // namespace rb
