// The whole gameplay scene as a player loads it, in each environment: the ground the
// spawner shows and everything else the scene holds stays inside the draw budget.

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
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
