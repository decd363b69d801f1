#pragma once
// Still water for the tests: its surface through `centre`, its axis turned `heading`
// degrees about up (90: along world -Z), HalfLength and Radius as given.

#include <string>

#include "controls/water/water_area.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_harness.h"

namespace rb::test {

inline WaterArea* MakeWater(PhysicsHarness& h, const Vec3& centre, float heading, float halfLength,
                            float radius, const std::string& name = "Water") {
    GameObject* o = h.Create(name);
    o->transform().SetPosition(centre);
    o->transform().SetEulerAngles(Vec3(0, heading, 0));
    auto* w = o->AddComponent<WaterArea>();
    w->HalfLength = halfLength;
    w->Radius = radius;
    return w;
}

}  // namespace rb::test
