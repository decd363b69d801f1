// The forest's mud patch in the gameplay scene: with the HUD's mud tool on, holding
// the primary button over the patch raises it there and the secondary lowers it; with
// the tool off nothing moves.

#include <gtest/gtest.h>

#include <algorithm>

#include "controls/world/mesh_controller.h"
#include "platform/core/scene.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/store/prefs.h"
#include "platform/ui/event_system.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class MudPatchSceneTest : public test::GameFixture {};

float Highest(const std::vector<Vec3>& v) {
    float top = -1e9f;
    for (const Vec3& p : v) top = std::max(top, p.y);
    return top;
}
float Lowest(const std::vector<Vec3>& v) {
    float low = 1e9f;
    for (const Vec3& p : v) low = std::min(low, p.y);
    return low;
}

TEST_F(MudPatchSceneTest, TheMudToolRaisesAndLowersThePatchUnderThePointer) {
    StartGame();
    Prefs::SetInt("MODE", 0);
    session->engine().LoadScene("Gameplay");
    Do("frames 2");
    Do("click ToolsBtn");  // the tool strip is folded when a drive starts
    ASSERT_EQ(Cmd("scene"), "Gameplay");
    Do("place Env_One_Pos_For_Car[0]");  // the patch lies ahead and to the right
    Do("advance 2");
    Scene& scene = *session->engine().activeScene();
    Mesh_Controller* patch = scene.Find("Env[0]/Mesh_Controller")->GetComponent<Mesh_Controller>();
    const GameObject* model = scene.Find("Env[0]/Mesh_Controller/MudPatch");
    ASSERT_NE(model, nullptr);

    // The pointer on a part of the patch that no HUD control covers, as a player
    // would put it.
    const ui::EventSystem* events = ui::EventSystem::Current();
    bool aimed = false;
    for (float dx : {0.0f, -3.0f, 3.0f}) {
        for (float dz : {0.0f, -3.0f, 3.0f}) {
            const Vec3 spot = model->transform().TransformPoint({dx, 0, dz});
            const Vec3 screen = Camera::main()->WorldToScreenPoint(spot);
            if (screen.z <= 0) continue;
            session->input().InjectMouseMove({screen.x, screen.y});
            // Behind the HUD lies the camera's touch area: that is the world.
            const GameObject* top = events->RaycastTopmost({screen.x, screen.y});
            aimed = !top || top->name == "CameraActive";
            if (aimed) break;
        }
        if (aimed) break;
    }
    ASSERT_TRUE(aimed) << "some of the patch shows between the HUD's controls";
    Do("frames 1");
    const std::vector<Vec3> flat = patch->vertices();

    session->input().InjectMouseButton(0, true);
    Do("advance 0.5");
    session->input().InjectMouseButton(0, false);
    Do("frames 2");
    EXPECT_EQ(patch->vertices(), flat) << "the tool is off";

    Do("click MudBtn");
    session->input().InjectMouseButton(0, true);
    Do("advance 0.5");
    session->input().InjectMouseButton(0, false);
    Do("frames 2");
    const float raised = Highest(patch->vertices());
    EXPECT_GT(raised, Highest(flat) + 0.2f) << "a mound where the pointer is";
    EXPECT_LT(raised, Highest(flat) + 3.0f) << "at a pace the eye can follow";

    session->input().InjectMouseButton(1, true);
    Do("advance 1.5");
    session->input().InjectMouseButton(1, false);
    Do("frames 2");
    EXPECT_LT(Lowest(patch->vertices()), Lowest(flat) - 0.2f) << "dug down past the flat";
}

}  // namespace
}  // namespace rb
