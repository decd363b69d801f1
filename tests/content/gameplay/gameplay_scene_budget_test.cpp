// The whole gameplay scene as a player loads it, in each environment: only the chosen
// map is built, and the ground the spawner shows and everything else the scene holds
// stays inside the draw budget.

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_list.h"
#include "platform/store/prefs.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class GameplaySceneBudgetTest : public test::GameFixture {};

// Draws if every shown renderer were in view and none shared a batch, with the sun's
// shadow pass and the sky: what the backend can issue at most.
int WorstCaseDraws(const Scene& scene) {
    int draws = 1;
    for (MeshRenderer* r : scene.FindComponents<MeshRenderer>(false)) {
        if (!r->enabled() || !r->mesh) continue;
        draws += r->mesh->subMeshCount() * (r->castShadows ? 2 : 1);
    }
    return draws;
}

TEST_F(GameplaySceneBudgetTest, EveryEnvironmentDrawsUnderThreeHundredCalls) {
    StartGame();
    for (int mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE(mode);
        Prefs::SetInt("MODE", mode);
        session->engine().LoadScene("Gameplay");
        Do("frames 2");
        ASSERT_EQ(Cmd("scene"), "Gameplay");
        Scene& scene = *session->engine().activeScene();
        EXPECT_EQ(Cmd(Cat("active Env[", mode, "]")), "1");
        // Only the chosen map is built: the others are their roots and empty pickers.
        const auto terrains = scene.FindComponents<TerrainCollider>(true);
        ASSERT_EQ(terrains.size(), 1u);
        EXPECT_TRUE(terrains[0]->gameObject().IsChildOf(*scene.Find(Cat("Env[", mode, "]"))));
        for (int other = 0; other < 4; ++other) {
            if (other == mode) continue;
            const GameObject* root = scene.Find(Cat("Env[", other, "]"));
            ASSERT_NE(root, nullptr) << other;
            ASSERT_EQ(root->childCount(), 1u) << other;
            EXPECT_EQ(root->child(0)->name, Cat("Mission_Pickers[", other, "]"));
            EXPECT_EQ(root->child(0)->childCount(), 0u) << other;
        }
        EXPECT_EQ(scene.Find("Env[4]")->childCount() > 0, mode == 3) << "stunt surroundings";
        EXPECT_LT(WorstCaseDraws(scene), 300);
        // And as the renderer counts it from each camera of the scene.
        for (Camera* camera : Camera::CamerasOf(&session->engine())) {
            const RenderList list = BuildRenderList(*camera, session->engine(), {1280, 720},
                                                    QualitySettings::Preset(2));
            EXPECT_LT(list.DrawCallCount(), 300) << camera->gameObject().Path();
        }
    }
}

}  // namespace
}  // namespace rb
