// The mud patch: the pointer's hit point raises or lowers the vertices strictly inside
// the radius, the held button picks the way, and every call refreshes the collider.

#include "controls/world/mesh_controller.h"

#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_harness.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace rb {
namespace {

class MeshControllerTest : public ::testing::Test {
  protected:
    PhysicsHarness h;
    InputSystem input{h.engine()};
    GameObject* camObject = nullptr;
    GameObject* patchObject = nullptr;
    Mesh_Controller* patch = nullptr;
    MeshCollider* collider = nullptr;
    MeshPtr mesh;

    void SetUp() override {
        camObject = h.Create("Main Camera");
        camObject->tag = "MainCamera";
        camObject->AddComponent<Camera>();
        camObject->transform().SetPositionAndRotation({0, 10, 0}, Euler(90, 0, 0));
        // Ground to hit, its top at the patch's height.
        h.Create("Ground")->AddComponent<BoxCollider>(Vec3(40, 1, 40), Vec3(0, -0.5f, 0));
        input.InjectMouseMove(Display::size() * 0.5f);  // straight down onto the origin
        MakePatch();
    }
    // A fresh patch, so a raised one's collider does not catch the next ray.
    void MakePatch(const Vec3& at = Vec3(0)) {
        if (patchObject) patchObject->SetActive(false);
        patchObject = h.Create("Mesh_Controller");
        patchObject->transform().SetPosition(at);
        GameObject* model = h.Create("Patch", patchObject);
        mesh = primitives::Plane({4, 4}, 4);  // vertices one metre apart
        model->AddComponent<MeshRenderer>()->mesh = mesh;
        // Empty until the first refresh.
        collider = model->AddComponent<MeshCollider>(std::vector<Vec3>{}, std::vector<int>{});
        patch = patchObject->AddComponent<Mesh_Controller>();
        h.Step();
    }
    void Hold(bool primary, bool secondary) {
        input.InjectMouseButton(0, primary);
        input.InjectMouseButton(1, secondary);
        h.engine().RunFrame(0.001f);
    }
    float Rise(const std::vector<Vec3>& before, float x, float z) const {
        for (std::size_t i = 0; i < before.size(); ++i)
            if (std::abs(before[i].x - x) < 1e-4f && std::abs(before[i].z - z) < 1e-4f)
                return mesh->vertices()[i].y - before[i].y;
        ADD_FAILURE() << "no vertex at " << x << " " << z;
        return 0;
    }
};

TEST_F(MeshControllerTest, TheHeldButtonRaisesOrLowersOnlyVerticesStrictlyInsideTheRadius) {
    // Hit at the origin: f = 2 / (0 + 1), half of it per call.
    const struct {
        bool primary, secondary;
        float rise;
    } cases[] = {{true, false, 1}, {false, true, -1}, {true, true, 1}, {false, false, 0}};
    for (const auto& c : cases) {
        MakePatch();
        const std::vector<Vec3> before = mesh->vertices();
        Hold(c.primary, c.secondary);
        patch->UP();
        EXPECT_NEAR(Rise(before, 0, 0), c.rise, 1e-3f) << c.primary << c.secondary;
        EXPECT_NEAR(Rise(before, 1, 0), c.rise, 1e-3f) << "squared distance 1";
        EXPECT_NEAR(Rise(before, 0, -1), c.rise, 1e-3f) << "squared distance 1";
        EXPECT_FLOAT_EQ(Rise(before, 1, 1), 0) << "squared distance exactly 2 stays";
        EXPECT_FLOAT_EQ(Rise(before, 2, 0), 0);
        EXPECT_EQ(collider->vertices(), mesh->vertices());
    }
}

TEST_F(MeshControllerTest, APatchAwayFromTheWorldOriginIsEditedAroundThePointerAsOneAtIt) {
    // As the forest's patch lies: far from the origin. The hit is the patch's centre.
    const Vec3 at(120, 0, -80);
    camObject->transform().SetPosition(at + Vec3(0, 10, 0));
    h.Create("FarGround")->AddComponent<BoxCollider>(Vec3(40, 1, 40), at + Vec3(0, -0.5f, 0));
    MakePatch(at);
    const std::vector<Vec3> before = mesh->vertices();
    Hold(true, false);
    patch->UP();
    EXPECT_NEAR(Rise(before, 0, 0), 1, 1e-3f);
    EXPECT_NEAR(Rise(before, 1, 0), 1, 1e-3f);
    EXPECT_FLOAT_EQ(Rise(before, 1, 1), 0);
    EXPECT_EQ(collider->vertices(), mesh->vertices());
}

TEST_F(MeshControllerTest, EitherCallOverNothingStillRefreshesTheColliderAndMovesNothing) {
    camObject->transform().SetRotation(Euler(-90, 0, 0));  // looking at the sky
    Hold(true, false);
    const std::vector<Vec3> before = mesh->vertices();
    ASSERT_TRUE(collider->vertices().empty());
    patch->Down();
    EXPECT_EQ(mesh->vertices(), before);
    EXPECT_EQ(collider->vertices(), before);
    EXPECT_EQ(collider->indices().size(), mesh->triangles().size());
}

}  // namespace
}  // namespace rb
