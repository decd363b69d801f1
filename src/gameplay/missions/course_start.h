#pragma once
// The start both course missions share: the jeep on the level's start point and a copy
// of the level's gate course under the level parent.

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace rb {

// False, with a logged error that names `starter` and `kind` of level, when this
// environment has no start point or course for `level`.
bool PlaceJeepAndCreateCourse(int level, const std::vector<Ref<GameObject>>& starts,
                              const std::vector<Template>& courses, GameObject* parent,
                              const char* starter, const char* kind);

}  // namespace rb
