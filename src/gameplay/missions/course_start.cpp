/*
 * Checks that the level has both a start point and a course before touching the scene, so a
 * refused level leaves the jeep where it was.
 */
#include "gameplay/missions/course_start.h"

#include "gameplay/manager/mission_links.h"
#include "platform/core/log.h"

namespace rb {

bool PlaceJeepAndCreateCourse(int level, const std::vector<Ref<GameObject>>& starts,
                              const std::vector<Template>& courses, GameObject* parent,
                              const char* starter, const char* kind) {
    // A negative level becomes a huge unsigned index and fails the same range test.
    const std::size_t i = static_cast<std::size_t>(level);
    if (i >= starts.size() || i >= courses.size() || !starts[i]) {
        Log::Error(Cat(starter, ": no ", kind, " level ", level, " in this environment"));
        return false;
    }
    PlaceJeepAt(*starts[i]);
    Instantiate(courses[i], parent);
    return true;
}

}  // namespace rb
