#pragma once
// The stunt levels' runs, seen from the side: from the single start they head north
// over one to four jumps, each a curved kicker and then a table top to land on or a
// gap that only speed clears, to the finish pad. Level 1 is one table top; later
// levels add jumps, steeper lips, the swing barrier and, from level 4, a last jump
// over a pit that fails the run.

#include <vector>

#include "platform/core/math.h"

namespace rb {

class GameObject;
class Scene;

struct StuntJump {
    float foot = 0;            // metres from the start to the kicker's foot
    float kickerLength = 7;    // along the ground, foot to lip
    float lipAngle = 30;       // degrees the kicker points up at its lip
    float table = 0;           // level top after the lip (0: none)
    float gap = 0;             // open pit between the lip and the landing (0: none)
    float landingLength = 14;  // the slope from the top down to the ground
};

struct StuntLevelPlan {
    std::vector<StuntJump> jumps;
    float barrierAt = 0;  // metres from the start to the swing barrier (0: none)
    float finishAt = 0;   // metres from the start to the finish pad's centre
};

// Level index 0 to 9.
StuntLevelPlan PlanStuntLevel(int level);

// The kicker's lip above its foot, in metres.
float LipHeight(const StuntJump& jump);

// Builds the jumps of `plan` under `level`, along +Z from the start point `start` (on
// the arena floor): "Jump1", "Jump2", ... each with its ramps ("Ramps", driven as rock)
// and, over a gap, a pit that fails the run ("LevelFailST").
void BuildStuntJumps(Scene& scene, GameObject& level, const StuntLevelPlan& plan,
                     const Vec3& start);

}  // namespace rb
