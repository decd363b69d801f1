// The gate courses of every environment as the real gameplay scene builds them: each
// gate on the ground, inside the map, clear of props, dressed and with its arrow; the
// start facing the first gate; and every course drivable in its level's time.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/gameplay/gameplay_world.h"
#include "content/gameplay/terrain_grid.h"
#include "gameplay/manager/game_manager.h"
#include "gameplay/missions/check_point_start_f.h"
#include "gameplay/missions/direction_script.h"
#include "gameplay/missions/next_triggeron.h"
#include "gameplay/missions/time_point_start_f.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/prefs.h"
#include "support/game_fixture.h"
#include "support/ground_probe.h"

namespace rb {
namespace {

constexpr float kJeepSpeed = 15;    // m/s, a steady pace on grass
constexpr float kOnGround = 0.3f;   // how far a gate's base may sit off the terrain
constexpr float kSteepest = 0.36f;  // rise per metre (20 degrees) a jeep takes at speed

// The gates of a course in driving order: the shown one first, then along Next_Cp.
std::vector<GameObject*> GateChain(GameObject& course) {
    std::vector<GameObject*> chain;
    GameObject* gate = nullptr;
    for (std::size_t i = 0; i < course.childCount(); ++i)
        if (course.child(i)->activeSelf()) gate = course.child(i);
    while (gate && chain.size() < 32) {
        chain.push_back(gate);
        auto* next = gate->GetComponent<NextTriggeron>();
        gate = next ? next->Next_Cp.get() : nullptr;
    }
    return chain;
}

const MeshRenderer* PartOf(GameObject& gate, const char* name) {
    GameObject* part = gate.FindChild(name);
    return part ? part->GetComponent<MeshRenderer>() : nullptr;
}

struct Kind {
    const char* name;
    const char* endTag;
    bool timeTrial;
};

class CourseGroundTest : public test::GameFixture {
  protected:
    // Checks course `level` of a kind in environment `env` of the loaded scene.
    void CheckCourse(int env, const Kind& kind, int level, const Template& tmpl,
                     GameObject* startPos, float seconds, int gatesInTable) {
        SCOPED_TRACE(Cat(kind.name, " level ", level + 1));
        GameObject* course = session->engine().Instantiate(tmpl, nullptr);
        ASSERT_NE(course, nullptr);
        Physics::SyncTransforms();
        const std::vector<GameObject*> gates = GateChain(*course);
        ASSERT_EQ(static_cast<int>(gates.size()), gatesInTable);
        ASSERT_NE(startPos, nullptr);
        const Vec3 centre = EnvironmentCentre(env);
        const float inside = TerrainGrid::kDrivable - 8;

        // The start: on its pad height above the ground, facing the first gate.
        const Vec3 start = startPos->transform().position();
        const test::GroundHit underStart = test::GroundBelow(start);
        EXPECT_TRUE(underStart.terrain);
        EXPECT_NEAR(start.y - underStart.height, kSpawnLift, kOnGround);
        const Vec3 toFirst = gates.front()->transform().position() - start;
        const Vec3 facing = startPos->transform().forward();
        EXPECT_GT(glm::dot(glm::normalize(Vec3(toFirst.x, 0, toFirst.z)), facing), 0.9f);

        float metres = 0;
        Vec3 from = start;
        const MeshRenderer* banner = nullptr;
        for (std::size_t k = 0; k < gates.size(); ++k) {
            GameObject& gate = *gates[k];
            SCOPED_TRACE(gate.name);
            const bool end = k + 1 == gates.size();
            EXPECT_EQ(gate.tag, end ? kind.endTag : "CP");
            EXPECT_EQ(gate.activeSelf(), k == 0);
            const Vec3 base = gate.transform().position();
            const test::GroundHit ground = test::GroundBelow(base);
            EXPECT_TRUE(ground.terrain) << "no terrain under the gate";
            EXPECT_NEAR(base.y, ground.height, kOnGround);
            EXPECT_LT(std::fabs(base.x - centre.x), inside);
            EXPECT_LT(std::fabs(base.z - centre.z), inside);
            // The way through, across the opening and up to the banner, holds no prop.
            const Vec3 right = gate.transform().right();
            for (float x = -4.5f; x <= 4.5f; x += 1.5f)
                for (float up : {1.5f, 3.5f}) {
                    const Vec3 p = base + right * x + Vec3(0, up, 0);
                    const std::vector<GameObject*> props = test::PropsWithin(p, 1.2f);
                    EXPECT_TRUE(props.empty()) << props.front()->Path() << " in the way at " << x;
                }
            // Both posts reach the ground under them.
            for (const char* post : {"PostL", "PostR"}) {
                const MeshRenderer* r = PartOf(gate, post);
                ASSERT_NE(r, nullptr) << post;
                const Vec3 foot = r->gameObject().transform().position();
                EXPECT_LE(foot.y, test::GroundBelow(foot, 8).height) << post;
            }
            // The end gate's banner differs from the others'; the others share theirs.
            const MeshRenderer* b = PartOf(gate, "Banner");
            ASSERT_NE(b, nullptr);
            if (!banner) {
                banner = b;
            } else if (end) {
                EXPECT_NE(b->materials, banner->materials);
            } else {
                EXPECT_EQ(b->materials, banner->materials);
                EXPECT_EQ(b->mesh, banner->mesh);
            }
            // The arrow under the gate points at it.
            GameObject* arrow = gate.FindChild("Arrow");
            ASSERT_NE(arrow, nullptr);
            auto* direction = arrow->GetComponent<DirectionScript>();
            ASSERT_NE(direction, nullptr);
            EXPECT_EQ(direction->_target.get(), &gate);

            // The way from the last gate: open and no steeper than a jeep climbs.
            const float leg = glm::length(base - from);
            const int steps = static_cast<int>(leg / 4);
            float lastGround = test::GroundBelow(from).height;
            for (int i = 1; i <= steps; ++i) {
                const Vec3 p = from + (base - from) * (static_cast<float>(i) / steps);
                const test::GroundHit g = test::GroundBelow(p, 6);
                EXPECT_TRUE(g.terrain) << "something on the way at " << p.x << ", " << p.z;
                const float slope = std::fabs(g.height - lastGround) / (leg / steps);
                EXPECT_LT(slope, kSteepest) << "at " << p.x << ", " << p.z;
                lastGround = g.height;
            }
            EXPECT_GT(leg, 20.0f) << "gates bunched up";
            metres += leg;
            from = base;
        }
        EXPECT_LE(metres / kJeepSpeed, seconds) << metres << " m";
        session->engine().Destroy(course);
    }
};

TEST_F(CourseGroundTest, EveryCourseOfEveryEnvironmentLiesOnOpenGroundAndFitsItsTime) {
    StartGame();
    for (int env = 0; env < kEnvironmentCount; ++env) {
        SCOPED_TRACE(Cat("environment ", env));
        Prefs::SetInt("MODE", env);
        session->engine().LoadScene("Gameplay");
        Do("frames 2");
        ASSERT_EQ(Cmd("scene"), "Gameplay");
        Scene& scene = *session->engine().activeScene();
        GameManager* gm = GameManager::Instance.get();
        ASSERT_NE(gm, nullptr);
        const std::string pickers = Cat("Mission_Pickers[", env, "]");
        auto mine = [&](const Behaviour* b) { return b->gameObject().parent()->name == pickers; };
        int starters = 0;
        for (CheckPointStartF* s : scene.FindComponents<CheckPointStartF>(true)) {
            if (!mine(s)) continue;
            ++starters;
            ASSERT_EQ(s->levelPrefabs.size(), gm->checkpointlevels.CP_Num.size());
            for (std::size_t l = 0; l < s->levelPrefabs.size(); ++l)
                CheckCourse(env, {"checkpoint", "EndCp", false}, static_cast<int>(l),
                            s->levelPrefabs[l], s->StartPos[l].get(),
                            static_cast<float>(gm->checkpointlevels.CP_Time.at(0)),
                            gm->checkpointlevels.CP_Num[l]);
        }
        for (TimePointStartF* s : scene.FindComponents<TimePointStartF>(true)) {
            if (!mine(s)) continue;
            ++starters;
            ASSERT_EQ(s->levelPrefabs.size(), gm->timelevels.Time_Time.size());
            for (std::size_t l = 0; l < s->levelPrefabs.size(); ++l)
                CheckCourse(env, {"time trial", "EndTm", true}, static_cast<int>(l),
                            s->levelPrefabs[l], s->StartPos[l].get(),
                            static_cast<float>(gm->timelevels.Time_Time[l]),
                            gm->timelevels.Time_Num[l]);
        }
        EXPECT_EQ(starters, 2);
    }
}

}  // namespace
}  // namespace rb
