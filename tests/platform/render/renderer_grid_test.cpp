#include "platform/render/renderer_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

#include "platform/render/light.h"
#include "platform/render/render_list.h"
#include "render_test_support.h"

namespace rb {
namespace {

using testing::RenderTest;

struct RendererGridTest : RenderTest {
    RenderList Build(Camera& cam, int quality) {
        return BuildRenderList(cam, engine, {1280, 720}, QualitySettings::Preset(quality));
    }
    void MakeSun() {
        GameObject* o = scene->CreateObject("Sun");
        o->transform().SetRotation(Euler(50, 30, 0));
        o->AddComponent<Light>();
    }
};

// Where the instances of one batch stand, sorted so two lists compare as sets.
std::vector<Vec3> Places(const std::vector<DrawBatch>& batches, const Mesh* mesh) {
    std::vector<Vec3> out;
    for (const DrawBatch& b : batches)
        if (b.mesh.get() == mesh)
            for (const Mat4& m : b.instances) out.push_back(Vec3(m[3]));
    std::sort(out.begin(), out.end(), [](const Vec3& a, const Vec3& b) {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    });
    return out;
}

// A standing renderer is drawn and casts exactly where a free one in the same place
// would: passing over whole cells must never drop one that can be seen or can shadow
// the view, ahead, behind, beside, far away or tall.
TEST_F(RendererGridTest, StandingRenderersAreDrawnAndCastAsFreeOnesAre) {
    Camera* cam = MakeCamera({0, 2, -10});
    cam->farClipPlane = 5000;
    MakeSun();
    auto freeMesh = primitives::Cube(), standingMesh = primitives::Cube();
    auto mat = Material::Create();
    struct Case {
        Vec3 position;
        Vec3 scale;
    };
    const Case cases[] = {
        {{0, 0.5f, 10}, {1, 1, 1}},          {{3, 0.5f, 40}, {1, 1, 1}},
        {{0, 0.5f, -30}, {1, 1, 1}},         {{0, 10, -14}, {1, 20, 1}},  // a mast behind
        {{-60, 0.5f, 10}, {1, 1, 1}},        {{60, 0.5f, 10}, {1, 1, 1}},
        {{0, 0.5f, 500}, {1, 1, 1}},         {{-200, 0.5f, -300}, {1, 1, 1}},
        {{31.9f, 0.5f, 32.1f}, {1, 1, 1}},    // on a cell's corner
        {{-40, 30, 60}, {60, 60, 60}},        // a hill whose cell lies off to the side
        {{-20, 0.5f, -5}, {0.2f, 1, 40}},     // a rail from behind the camera into view
        {{-17, 0.5f, 40}, {30, 0.2f, 0.2f}},  // a thin bar whose middle is out of view
    };
    for (const Case& c : cases) {
        MakeRenderer(freeMesh, mat, c.position)->gameObject().transform().SetLocalScale(c.scale);
        MeshRenderer* s = MakeRenderer(standingMesh, mat, c.position);
        s->gameObject().transform().SetLocalScale(c.scale);
        s->SetStandsStill(true);
    }
    ASSERT_NE(RendererGrid::Find(engine), nullptr);
    EXPECT_EQ(RendererGrid::Find(engine)->size(), std::size(cases));
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        const RenderList list = Build(*cam, level);
        const auto drawn = Places(list.opaque, freeMesh.get());
        EXPECT_FALSE(drawn.empty());
        EXPECT_EQ(Places(list.opaque, standingMesh.get()), drawn);
        EXPECT_EQ(Places(list.shadow.casters, standingMesh.get()),
                  Places(list.shadow.casters, freeMesh.get()));
        EXPECT_EQ(list.visibleRenderers + list.culledRenderers, 2 * int(std::size(cases)));
    }
}

// A standing renderer's transform tells the grid when it moves, however it moves: by
// itself, with its parent, or put under another parent; hidden or destroyed it is gone.
TEST_F(RendererGridTest, AStandingRendererIsFoundWhereverItGoes) {
    Camera* cam = MakeCamera({0, 0, 0});
    auto mesh = primitives::Cube();
    auto mat = Material::Create();
    GameObject* holder = scene->CreateObject("Holder");
    GameObject* other = scene->CreateObject("Other");
    other->transform().SetPosition({0, 0, -500});
    MeshRenderer* r = MakeRenderer(mesh, mat, {0, 0, 10});
    r->SetStandsStill(true);
    r->gameObject().SetParent(holder);
    auto drawnAt = [&]() -> std::vector<Vec3> {
        const RenderList list = Build(*cam, 1);
        return Places(list.opaque, mesh.get());
    };
    ASSERT_EQ(drawnAt().size(), 1u);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool drawn;
        Vec3 at;
    };
    const Step steps[] = {
        {"moved behind the camera",
         [&] {
             r->transform().SetPosition({0, 0, -20});
         },
         false,
         {}},
        {"moved back ahead",
         [&] {
             r->transform().SetPosition({5, 0, 20});
         },
         true,
         {5, 0, 20}},
        {"its holder moved away",
         [&] {
             holder->transform().SetPosition({0, 0, -300});
         },
         false,
         {}},
        {"its holder moved back",
         [&] {
             holder->transform().SetPosition({0, 0, 10});
         },
         true,
         {5, 0, 30}},
        {"put under a far parent", [&] { r->gameObject().SetParent(other, false); }, false, {}},
        {"the far parent came near",
         [&] {
             other->transform().SetPosition({0, 0, 0});
         },
         true,
         {5, 0, 20}},
        {"hidden", [&] { r->gameObject().SetActive(false); }, false, {}},
        {"moved while hidden, then shown",
         [&] {
             r->transform().SetPosition({0, 0, 50});
             r->gameObject().SetActive(true);
         },
         true,
         {0, 0, 50}},
        {"made free", [&] { r->SetStandsStill(false); }, true, {0, 0, 50}},
        {"made standing again", [&] { r->SetStandsStill(true); }, true, {0, 0, 50}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        (void)drawnAt();  // filed, and its pose read
        s.change();
        const auto at = drawnAt();
        ASSERT_EQ(at.size(), s.drawn ? 1u : 0u);
        if (s.drawn) {
            EXPECT_NEAR(glm::length(at[0] - s.at), 0, 1e-4f);
        }
    }
    engine.Destroy(&r->gameObject());
    EXPECT_TRUE(drawnAt().empty());
    EXPECT_EQ(RendererGrid::Find(engine), nullptr);  // the last one gone, the grid too
}

}  // namespace
}  // namespace rb
