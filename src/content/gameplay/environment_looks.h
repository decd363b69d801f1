#pragma once
// The look of each environment (sky, sun, ambient, fog) and its reflection cube map,
// made in code.

#include <array>
#include <memory>

#include "content/gameplay/gameplay_world.h"

namespace rb {

// Looks 0 to 3 of the environments and 4 of stunt missions.
std::array<EnvironmentLook, kEnvironmentCount + 1> MakeEnvironmentLooks();
// A small cube map of the look's sky colours (a reflection tint, not a mirror).
std::shared_ptr<Cubemap> MakeReflection(const EnvironmentLook& look, int index);

}  // namespace rb
