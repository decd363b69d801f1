#pragma once
// What marks a mission start from far away: a tall see-through column of light in the
// mission kind's colour, a pad on the ground and a slowly turning sign with the kind's
// picture above the trigger. It is a child "Beacon" of the start's trigger, so it goes
// out whenever the start does.

#include "content/gameplay/hud/hud_atlas.h"
#include "platform/render/color.h"

namespace rb {

class GameObject;

enum class MissionKind { Checkpoint, TimeTrial, Stunt };
inline constexpr int kMissionKinds = 3;

Color MissionColor(MissionKind kind);
hud::Icon MissionIcon(MissionKind kind);
const char* MissionKindName(MissionKind kind);

// Adds the beacon under `trigger`, whose origin is `lift` metres above the ground.
GameObject* AddBeacon(GameObject& trigger, MissionKind kind, float lift);

}  // namespace rb
