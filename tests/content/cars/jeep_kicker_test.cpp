// The starter jeep up the steepest table-top kicker of the stunt levels at the speed
// their run-up gives: the curve presses the springs hard, and the wheels must carry the
// jeep up it. Were its body let down onto the ramp, the first corner to touch would slow
// it and slew it round.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/cars/jeep_template.h"
#include "content/gameplay/missions/stunt_levels.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_harness.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb {
namespace {

TEST(JeepKicker, TakesTheCurveOnItsWheelsAndLeavesTheLipStraight) {
    PhysicsHarness h;
    GameObject* floor = h.Create("Floor");
    floor->tag = "Rock";  // as hard as the arena's floor
    floor->AddComponent<BoxCollider>(Vec3(200, 2, 400));
    floor->transform().SetPosition({0, -1, 100});
    GameObject* level = h.Create("Level");
    StuntLevelPlan plan = PlanStuntLevel(3);
    plan.jumps.resize(1);
    const StuntJump& jump = plan.jumps.front();
    BuildStuntJumps(h.scene(), *level, plan, Vec3(0));
    GameObject* car = h.engine().Instantiate(MakeJeepTemplate(FleetSpecs().front()),
                                             Vec3(0, 1.2f, 0), Quat(1, 0, 0, 0));
    auto* vc = car->GetComponent<VehicleController>();
    ASSERT_NE(vc, nullptr);
    h.Step(50);
    VehicleInputs in;
    in.throttle = 1;
    vc->HoldInputs(in);
    const float foot = jump.foot, lip = jump.foot + jump.kickerLength;
    float atFoot = 0, lowest = 1e9f, yawRate = 0;
    for (int i = 0; i < 50 * 20 && vc->transform().position().z < lip; ++i) {
        h.Step();
        const float z = vc->transform().position().z;
        if (z < foot - 2) {
            atFoot = vc->speed();
            continue;
        }
        lowest = std::min(lowest, vc->speed());
        const float yaw = glm::dot(vc->body()->angularVelocity(), vc->transform().up());
        yawRate = std::max(yawRate, std::fabs(yaw) * kRad2Deg);
    }
    ASSERT_GE(vc->transform().position().z, lip) << "it reached the lip";
    ASSERT_GT(atFoot, 15) << "the run-up's speed";
    EXPECT_GT(lowest, atFoot - 1.5f) << "up the kicker from " << atFoot << " m/s";
    EXPECT_LT(yawRate, 5) << "degrees per second of slew on the kicker";
    EXPECT_LT(std::fabs(vc->transform().position().x), 0.05f) << "off its line";
}

}  // namespace
}  // namespace rb
