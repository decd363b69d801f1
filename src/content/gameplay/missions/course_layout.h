#pragma once
// Where the gate courses lie: each level of a kind is a stretch of its environment's
// course loop (open ground props keep off), its start and gates on the terrain.

#include <vector>

#include "platform/core/math.h"

namespace rb {

struct GameplayWorld;

// A place on the ground: world position (y the terrain height) and heading in degrees
// about +Y (0 faces +Z), the way the course runs there.
struct CoursePoint {
    Vec3 position;
    float heading = 0;
};

struct CourseLayout {
    CoursePoint start;               // where the jeep is placed, facing the first gate
    std::vector<CoursePoint> gates;  // in driving order, the last the end gate
};

inline constexpr float kGateSpacing = 40;  // metres along the loop between gates

// Gates of a level: 3 to 7.
int CourseGates(int level);
// Level `level` (0 to 9) of a kind in environment env: checkpoint runs go one way
// round the loop, time trials the other, each level starting further round.
CourseLayout LayCourse(const GameplayWorld& world, int env, int level, bool timeTrial);
// Metres from the start through every gate in turn, in straight legs.
float CourseLength(const CourseLayout& course);
// Degrees the way turns from leg to leg on the way through the gates.
float CourseTurning(const CourseLayout& course);
// The longest time-trial course of level `level` (0 to 9) over the four maps, in
// metres (0 outside): a level's clock follows it, so the level gives the same time on
// every map. The gameplay scene builds only the map it shows, so the lengths are kept
// here, checked against the courses of all four maps by their tests.
float LongestTimeTrial(int level);

}  // namespace rb
