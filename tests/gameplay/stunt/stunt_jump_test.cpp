// The stunt levels driven as a player drives them: up to the jumps' pace from the start
// over the jumps, brakes for the finish pad. The first kicker must throw the jeep high,
// and the levels must be won that way without touching a fail zone.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "content/gameplay/gameplay_world.h"
#include "content/gameplay/missions/stunt_levels.h"
#include "gameplay/manager/game_manager.h"
#include "gameplay/stunt/stunt_missions.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class StuntJumpTest : public test::GameFixture {
  protected:
    struct Pose {
        float x, y, z, speed;
    };
    Pose Jeep() {
        std::istringstream in(Cmd("jeep"));
        Pose p{};
        float heading = 0;
        in >> p.x >> p.y >> p.z >> heading >> p.speed;
        return p;
    }
    // Into the stunt arena with level `l` shown and the jeep at rest at its start.
    GameObject* AtLevelStart(int l) {
        EnterGameplay(3);
        GameManager* gm = GameManager::Instance.get();
        if (!gm || gm->StuntsLevel.size() <= static_cast<std::size_t>(l)) return nullptr;
        GameObject* level = gm->StuntsLevel[static_cast<std::size_t>(l)].get();
        level->SetActive(true);
        Do("place Stunts/StartPos");
        Do("advance 1.5");
        return level;
    }
    bool Shown(const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }
};

TEST_F(StuntJumpTest, TheFirstKickerThrowsTheJeepThreeMetresAboveItsLip) {
    GameObject* level = AtLevelStart(0);
    ASSERT_NE(level, nullptr);
    const Vec3 start = StuntMissions::Instance->StartPos->transform().position();
    const StuntJump jump = PlanStuntLevel(0).jumps.front();
    // The lip as a wheel finds it: a ray onto the kicker just short of its edge.
    const float lipZ = start.z + jump.foot + jump.kickerLength;
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(Vec3(start.x, start.y + 30, lipZ - 0.05f), Vec3(0, -1, 0), hit, 60));
    ASSERT_TRUE(hit.gameObject()->IsChildOf(*level)) << hit.gameObject()->Path();
    const float lip = hit.point.y;
    EXPECT_NEAR(lip - (start.y - kSpawnLift), LipHeight(jump), 0.1f);

    const Pose rest = Jeep();
    const float restHeight = rest.y - (start.y - kSpawnLift);  // the body's height on flat floor
    Do("drive 1 0");
    float highest = -1e9f, speedAtLip = 0;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Do("frames 1");
        const Pose p = Jeep();
        if (p.z < lipZ) speedAtLip = p.speed;
        if (p.z >= lipZ) highest = std::max(highest, p.y - restHeight - lip);
        if (p.z > lipZ + 40) break;
    }
    EXPECT_GE(highest, 3.0f) << "at " << speedAtLip << " m/s off the lip";
}

TEST_F(StuntJumpTest, AtTheJumpsPaceThenBrakingWinsATableTopAndAPitLevel) {
    // The pace the jumps are built for: at it a table top's landing and the far side of
    // a pit both catch the jeep. At full throttle the run-up reaches nearly 20 m/s, which
    // clears a whole table top and drops the jeep nose first on the floor beyond.
    constexpr float kPace = 14;
    for (int l : {0, 3}) {
        SCOPED_TRACE(l + 1);
        GameObject* level = AtLevelStart(l);
        ASSERT_NE(level, nullptr);
        GameManager* gm = GameManager::Instance.get();
        const float startZ = StuntMissions::Instance->StartPos->transform().position().z;
        const float finish = startZ + PlanStuntLevel(l).finishAt;
        // On the throttle below the pace and off it above, until the pad is about a
        // braking distance away (the brakes stop the jeep at some 12 m/s² on the arena's
        // floor).
        auto braking = [](float v) { return v * v / (2 * 12.0f) + 1; };
        for (int frame = 0; frame < 60 * 30; ++frame) {
            const Pose p = Jeep();
            if (p.z >= finish - braking(p.speed)) break;
            Do(p.speed < kPace ? "drive 1 0" : "drive 0 0");
            Do("frames 1");
        }
        // Brakes until it stands (held longer, they would reverse), then waits there.
        Do("drive 0 0 1");
        for (int frame = 0; frame < 60 * 10 && Jeep().speed > 0.3f; ++frame) Do("frames 1");
        Do("drive 0 0 0");
        Do("advance 6");
        EXPECT_NEAR(Jeep().z, finish, 5.0f) << "stops on the finish pad";
        EXPECT_FALSE(Shown(gm->Stuntlevels.StFailPanel)) << "touched a fail zone";
        EXPECT_TRUE(Shown(gm->Stuntlevels.StWinPanel));
    }
}

}  // namespace
}  // namespace rb
