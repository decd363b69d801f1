#pragma once
// The HUD objects the spawner and the driving controls refer to: the drive-mode
// indicators, the left and right steering buttons and the steering wheel.

#include "content/gameplay/gameplay_world.h"

namespace rb {

// Builds them on a canvas "DriveHud" and stores the handles in `world`.
void BuildDriveHud(Scene& scene, GameplayWorld& world);

}  // namespace rb
