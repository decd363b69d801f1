// A checkpoint run in the forest through the real gameplay scene, as a player: into
// the trigger, accept, the countdown, every gate in turn, the win panel and back to
// free roam.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "gameplay/missions/direction_script.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/prefs.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class ForestRunTest : public test::GameFixture {
  protected:
    Vec3 Jeep() {
        std::istringstream in(Cmd("jeep"));
        Vec3 p(0);
        in >> p.x >> p.y >> p.z;
        return p;
    }
    // The one arrow shown: it points at `gate` from above the jeep.
    void ExpectArrowAt(const char* gate) {
        SCOPED_TRACE(gate);
        std::vector<DirectionScript*> shown;
        for (DirectionScript* d :
             session->engine().activeScene()->FindComponents<DirectionScript>(false))
            shown.push_back(d);
        ASSERT_EQ(shown.size(), 1u);
        const Transform& arrow = shown[0]->transform();
        GameObject* target = shown[0]->_target.get();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->name, gate);
        const Vec3 jeep = Jeep();
        EXPECT_NEAR(arrow.position().x, jeep.x, 0.05f);
        EXPECT_NEAR(arrow.position().z, jeep.z, 0.05f);
        EXPECT_GT(arrow.position().y, jeep.y + 2);
        const Vec3 to = target->transform().position() + shown[0]->targetoffset - arrow.position();
        EXPECT_GT(glm::dot(arrow.forward(), glm::normalize(to)), 0.99f);
    }
    // Draws if every shown renderer were in view, with shadows and the sky, as the
    // scene budget counts them.
    int WorstCaseDraws() {
        int draws = 1;
        for (MeshRenderer* r :
             session->engine().activeScene()->FindComponents<MeshRenderer>(false)) {
            if (!r->enabled() || !r->mesh) continue;
            draws += r->mesh->subMeshCount() * (r->castShadows ? 2 : 1);
        }
        return draws;
    }
    // Puts the jeep in `gate` the way driving through it would.
    void Pass(const char* gate) {
        GameObject* g = session->engine().activeScene()->Find(gate);
        ASSERT_NE(g, nullptr) << gate;
        Do(Cat("place ", gate));
        const Vec3 at = Jeep(), base = g->transform().position();
        EXPECT_LT(glm::length(Vec2(at.x - base.x, at.z - base.z)), 1.0f) << gate;
        Do("frames 3");
    }
};

TEST_F(ForestRunTest, ACheckpointRunFromTriggerToFreeRoam) {
    StartGame();
    Prefs::SetInt("MODE", 0);
    Prefs::SetInt("Coin", 0);
    session->engine().LoadScene("Gameplay");
    Do("frames 2");
    ASSERT_EQ(Cmd("scene"), "Gameplay");
    Do("place Mission_Pickers[0]/CheckPointStartF");
    Do("frames 3");
    EXPECT_EQ(Cmd("active Info_Panel"), "1");
    EXPECT_EQ(Cmd("text Statment"), "CHECK POINT LEVEL #1");
    EXPECT_EQ(Cmd("text Reward"), "3500");
    Do("click Yes");
    Do("advance 1.1");
    EXPECT_EQ(Cmd("text CountDownText"), "03");
    Do("advance 3.2");
    EXPECT_EQ(Cmd("active CP_Item"), "1");
    EXPECT_EQ(Cmd("text CP_Item/TEX"), "0/3");
    Do("advance 0.5");
    // Released at the level's start, the arrow over the jeep points at the first gate.
    ExpectArrowAt("CP1");
    EXPECT_LT(WorstCaseDraws(), 300);
    Pass("CP1");
    EXPECT_EQ(Cmd("text CP_Item/TEX"), "1/3");
    Do("advance 1.1");
    ExpectArrowAt("CP2");
    Pass("CP2");
    EXPECT_EQ(Cmd("text CP_Item/TEX"), "2/3");
    Do("advance 1.1");
    ExpectArrowAt("EndCp");
    Pass("EndCp");
    EXPECT_EQ(Cmd("active CpWinPanel"), "1");
    EXPECT_EQ(Cmd("timescale"), "0");
    EXPECT_EQ(Cmd("pref int Coin"), "3500");
    EXPECT_EQ(Cmd("pref int CpForrest"), "1");
    Do("click CP_Next");
    Do("frames 3");
    EXPECT_EQ(Cmd("timescale"), "1");
    EXPECT_EQ(Cmd("active CpWinPanel"), "0");
    EXPECT_EQ(Cmd("active Mission_Pickers[0]"), "1");
}

}  // namespace
}  // namespace rb
