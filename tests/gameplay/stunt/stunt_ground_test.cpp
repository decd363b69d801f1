// The ten stunt levels as the real gameplay scene builds them in the stunt arena: the
// start on the floor, every ramp, zone and barrier of a level on the ground inside the
// map, and the run from the start to the finish clear of the arena's own props.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/gameplay/gameplay_world.h"
#include "content/gameplay/terrain_grid.h"
#include "gameplay/manager/game_manager.h"
#include "gameplay/stunt/for_barrier.h"
#include "gameplay/stunt/level_fail_st.h"
#include "gameplay/stunt/level_kelo_st.h"
#include "gameplay/stunt/stunt_missions.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/store/prefs.h"
#include "support/game_fixture.h"
#include "support/ground_probe.h"

namespace rb {
namespace {

class StuntGroundTest : public test::GameFixture {};

TEST_F(StuntGroundTest, EveryStuntLevelStandsOnTheArenaFloorWithAClearRun) {
    StartGame();
    Prefs::SetInt("MODE", 3);
    session->engine().LoadScene("Gameplay");
    Do("frames 2");
    ASSERT_EQ(Cmd("scene"), "Gameplay");
    StuntMissions* starter = StuntMissions::Instance.get();
    GameManager* gm = GameManager::Instance.get();
    ASSERT_NE(starter, nullptr);
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(starter->StartPos.get(), nullptr);
    const Vec3 centre = EnvironmentCentre(3);
    auto inside = [&](const Vec3& p) {
        const float edge = TerrainGrid::kDrivable - 8;
        return std::fabs(p.x - centre.x) < edge && std::fabs(p.z - centre.z) < edge;
    };

    const Vec3 start = starter->StartPos->transform().position();
    const test::GroundHit underStart = test::GroundBelow(start);
    EXPECT_TRUE(underStart.terrain);
    EXPECT_NEAR(start.y - underStart.height, kSpawnLift, 0.3f);
    EXPECT_TRUE(inside(start));

    ASSERT_EQ(gm->StuntsLevel.size(), 10u);
    for (std::size_t l = 0; l < gm->StuntsLevel.size(); ++l) {
        SCOPED_TRACE(Cat("stunt level ", l + 1));
        GameObject* level = gm->StuntsLevel[l].get();
        ASSERT_NE(level, nullptr);
        level->SetActive(true);
        Physics::SyncTransforms();
        auto* finish = level->GetComponentInChildren<LevelKeloST>(true);
        ASSERT_NE(finish, nullptr);
        EXPECT_FALSE(level->GetComponentsInChildren<LevelFailST>(true).empty());
        // Every piece of the level stands on the floor, no more than its lift above.
        std::vector<GameObject*> pieces;
        for (Collider* c : level->GetComponentsInChildren<Collider>(true))
            pieces.push_back(&c->gameObject());
        for (GameObject* piece : pieces) {
            SCOPED_TRACE(piece->name);
            const Vec3 p = piece->transform().position();
            EXPECT_TRUE(inside(p));
            const float ground = test::TerrainBelow(p);
            EXPECT_GE(p.y - ground, -0.01f);
            EXPECT_LE(p.y - ground, 1.5f);
        }
        // From the start to the finish the way holds none of the arena's props.
        const Vec3 end = finish->gameObject().transform().position();
        EXPECT_GT(glm::dot(end - start, starter->StartPos->transform().forward()), 40.0f);
        const int steps = static_cast<int>(glm::length(end - start) / 5);
        for (int i = 0; i <= steps; ++i) {
            const Vec3 p = start + (end - start) * (static_cast<float>(i) / steps);
            for (GameObject* prop : test::PropsWithin(p + Vec3(0, 0.5f, 0), 4))
                EXPECT_TRUE(prop->IsChildOf(*level)) << prop->Path() << " on the run";
        }
        level->SetActive(false);
    }
}

// The game's stunt offer says 4000 for every level, and NEXT after the win pays that.
TEST_F(StuntGroundTest, EveryStuntLevelPaysTheFourThousandItsOfferSays) {
    EnterGameplay(3);
    Do("click USE_Winch");
    GameObject* startPoints = session->engine().activeScene()->Find("Mission_Pickers[3]");
    ASSERT_NE(startPoints, nullptr);
    for (int level = 0; level < 10; ++level) {
        SCOPED_TRACE(level);
        Do("place Env_Four_Pos_For_Car[0]");
        // Hidden through a run and shown again after it, the starter reads its level.
        startPoints->SetActive(false);
        Do("frames 2");
        startPoints->SetActive(true);
        Do("place Mission_Pickers[3]/StuntMissions");
        Do("frames 3");
        ASSERT_EQ(Cmd("text Statment"), Cat("Stunt Mission LEVEL #", level + 1));
        EXPECT_EQ(Cmd("text Reward"), "4000");
        const int before = Prefs::GetInt("Coin");
        Do("call GameManager.ST_Next");  // as the win panel's NEXT
        Do("frames 2");
        EXPECT_EQ(Prefs::GetInt("Coin") - before, 4000);
    }
}

}  // namespace
}  // namespace rb
