/*
 * Checks how a scene becomes lists of draws: which renderers are kept or culled, how they group
 * into instanced batches, and what shadows, sky, lines and particles add. Most tests place objects
 * through the fixture, build a list for one camera at a chosen quality level, then count batches
 * and instances. One test instead drives a Renderer with a NullBackend through engine frames and
 * reads its stats. The last needs no engine, since it only computes the size of the scene target.
 */
#include "platform/render/render_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "render_test_support.h"

namespace rb {
namespace {

using testing::RenderTest;

struct RenderListTest : RenderTest {
    RenderList Build(Camera& cam, int quality = 1) {
        // The preset goes in as an argument, so a test can build at several levels in a row
        // without touching the current level or waking its listeners.
        return BuildRenderList(cam, engine, {1280, 720}, QualitySettings::Preset(quality));
    }
    Light* MakeSun() {
        GameObject* o = scene->CreateObject("Sun");
        o->transform().SetRotation(Euler(50, 30, 0));
        return o->AddComponent<Light>();
    }
};

TEST_F(RenderListTest, SameMeshAndMaterialBecomeOneInstancedBatch) {
    Camera* cam = MakeCamera({0, 1, -10});
    auto tree = primitives::Cylinder(), rock = primitives::Sphere();
    auto bark = Material::Create(), stone = Material::Create();
    // The integer division i / 20 lays the trees out in ten rows of twenty, with x from -10 to 9
    // and z from 5 to 14. All must stay in the camera's view for the instance count below to hold.
    for (int i = 0; i < 200; ++i) MakeRenderer(tree, bark, {i % 20 - 10.0f, 0, 5.0f + i / 20});
    for (int i = 0; i < 30; ++i) MakeRenderer(rock, stone, {i - 15.0f, 0, 8});
    MakeRenderer(tree, stone, {0, 0, 3});  // same mesh, other material: its own batch
    const RenderList list = Build(*cam, 0);
    ASSERT_EQ(list.opaque.size(), 3u);
    std::size_t instances = 0;
    for (const DrawBatch& b : list.opaque) instances += b.instances.size();
    // 200 trees in bark, 30 rocks in stone and the one tree in stone: 231 instances in three
    // batches.
    EXPECT_EQ(instances, 231u);
    EXPECT_EQ(list.DrawCallCount(), 3);  // no sky material, no shadows at level 0
}

// The Renderer keeps one builder per camera and reuses its buffers frame after frame:
// whatever changed between frames, the kept builder's list is the one a fresh build
// gives, with nothing of the last frame left in it.
TEST_F(RenderListTest, AKeptBuilderGivesWhatAFreshBuildGives) {
    Camera* cam = MakeCamera({0, 2, -10});
    MakeSun();
    auto cube = primitives::Cube(), ball = primitives::Sphere();
    auto a = Material::Create(), b = Material::Create(),
         glass = Material::Create(ShaderKind::Transparent);
    std::vector<MeshRenderer*> all;
    // Mixing i % 3 with i % 2 yields all four pairs of mesh and material, so the builder has
    // several opaque batches to keep apart.
    for (int i = 0; i < 40; ++i)
        all.push_back(
            MakeRenderer(i % 3 ? cube : ball, i % 2 ? a : b, {i % 8 - 4.0f, 0, 2.0f + i}));
    MeshRenderer* pane = MakeRenderer(cube, glass, {0, 1, 4});
    // The changes pile up, each starting from the scene the last one left. Hiding the even indices
    // leaves 1 and 3 active, so moving one and swapping the other's material still affects what is
    // drawn. Showing all again brings back neither the pane, which is not in that array, nor the
    // moved renderer's old place.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"half hidden",
         [&] {
             for (int i = 0; i < 40; i += 2) all[i]->gameObject().SetActive(false);
         }},
        {"one moved behind the camera",
         [&] {
             all[1]->transform().SetPosition({0, 0, -40});
         }},
        {"a material swapped", [&] { all[3]->materials = {glass}; }},
        {"the glass gone", [&] { pane->SetEnabled(false); }},
        {"all shown again",
         [&] {
             for (MeshRenderer* r : all) r->gameObject().SetActive(true);
         }},
        {"the camera turned away",
         [&] {
             cam->transform().SetEulerAngles({0, 180, 0});
         }},
    };
    // Lives outside the loop so that its buffers carry over from step to step.
    RenderListBuilder kept;
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        (void)kept.Build(*cam, engine, {1280, 720}, QualitySettings::Preset(2));
        // The build just before filled the kept buffers with the old scene, so a batch or instance
        // that was not cleared would show up in the next one. Level 2 is used so that shadow
        // casters are compared too.
        change();
        const RenderList& again = kept.Build(*cam, engine, {1280, 720}, QualitySettings::Preset(2));
        const RenderList fresh = Build(*cam, 2);
        EXPECT_EQ(again.visibleRenderers, fresh.visibleRenderers);
        EXPECT_EQ(again.culledRenderers, fresh.culledRenderers);
        EXPECT_EQ(again.DrawCallCount(), fresh.DrawCallCount());
        for (const auto& [mine, theirs] :
             {std::pair{&again.opaque, &fresh.opaque},
              std::pair{&again.transparent, &fresh.transparent},
              std::pair{&again.shadow.casters, &fresh.shadow.casters}}) {
            ASSERT_EQ(mine->size(), theirs->size());
            for (std::size_t i = 0; i < mine->size(); ++i) {
                // Batches are compared index by index, so the kept builder must match the fresh
                // one in order as well as in content.
                EXPECT_EQ((*mine)[i].mesh, (*theirs)[i].mesh);
                EXPECT_EQ((*mine)[i].material, (*theirs)[i].material);
                EXPECT_EQ((*mine)[i].instances, (*theirs)[i].instances);
                EXPECT_EQ((*mine)[i].distance, (*theirs)[i].distance);
            }
        }
    }
}

TEST_F(RenderListTest, CullsBehindBeyondDrawDistanceAndOffLayer) {
    Camera* cam = MakeCamera({0, 0, 0});
    // Farther than either preset's draw distance, so the preset and not the camera decides whether
    // the object at 500 is seen.
    cam->farClipPlane = 5000;
    auto mesh = primitives::Cube();
    auto mat = Material::Create();
    MakeRenderer(mesh, mat, {0, 0, 10}, "InFront");
    MakeRenderer(mesh, mat, {0, 0, -10}, "Behind");
    MakeRenderer(mesh, mat, {0, 0, 500}, "Far");  // past LOW's 300 m, inside HIGH's 1200 m
    MeshRenderer* hidden = MakeRenderer(mesh, mat, {0, 0, 20}, "OtherLayer");
    hidden->gameObject().layer = 9;
    cam->cullingMask = ~(1u << 9);
    MakeRenderer(mesh, mat, {0, 0, 30}, "Off")->SetEnabled(false);

    const RenderList low = Build(*cam, 0);
    ASSERT_EQ(low.opaque.size(), 1u);
    EXPECT_EQ(low.opaque[0].instances.size(), 1u);
    EXPECT_FLOAT_EQ(low.view.farPlane, QualitySettings::Preset(0).drawDistance);
    const RenderList high = Build(*cam, 2);
    EXPECT_EQ(high.opaque[0].instances.size(), 2u);
    // Only a renderer that was tested against the view and failed counts as culled. The one on a
    // masked layer and the disabled one are in neither count.
    EXPECT_EQ(high.culledRenderers, 1);  // the one behind
}

TEST_F(RenderListTest, ShadowsFollowTheQualityAndTheSun) {
    Camera* cam = MakeCamera({0, 2, -10});
    auto mesh = primitives::Cube();
    auto mat = Material::Create();
    MakeRenderer(mesh, mat, {0, 0, 0});
    MakeRenderer(mesh, mat, {2, 0, 0});
    MakeRenderer(mesh, Material::Create(ShaderKind::Transparent), {0, 1, 0});
    // Level 2 allows shadows, but without a light there is nothing to cast them from.
    EXPECT_FALSE(Build(*cam, 2).shadow.enabled);  // no sun
    Light* sun = MakeSun();
    const int levels[] = {0, 1, 2};
    for (int level : levels) {
        SCOPED_TRACE(level);
        const RenderList list = Build(*cam, level);
        const QualityPreset& p = QualitySettings::Preset(level);
        EXPECT_EQ(list.shadow.enabled, p.shadows);
        if (!p.shadows) continue;
        EXPECT_EQ(list.shadow.resolution, p.shadowResolution);
        ASSERT_EQ(list.shadow.casters.size(), 1u);  // the transparent one casts none
        // Both opaque cubes share a mesh and a material, so they also share one caster batch.
        EXPECT_EQ(list.shadow.casters[0].instances.size(), 2u);
        // The casters land inside the sun's box.
        const Vec4 c = list.shadow.lightViewProjection * Vec4(0, 0, 0, 1);
        // The origin is the centre of the first cube. After the divide by w, a point inside the
        // light's box has each coordinate between -1 and 1.
        EXPECT_LT(std::abs(c.x / c.w), 1);
        EXPECT_LT(std::abs(c.y / c.w), 1);
        EXPECT_LT(std::abs(c.z / c.w), 1);
        EXPECT_EQ(list.DrawCallCount(), 1 + 1 + 1);  // caster batch, opaque, transparent
    }
    // The light stays in the scene and still shines; its own flag is enough to turn the shadow
    // pass off.
    sun->shadows = false;
    EXPECT_FALSE(Build(*cam, 2).shadow.enabled);
}

// Only casters whose shadow can fall into the view go into the sun's map: the map's
// box reaches far behind the camera and off to its sides, where shadows show nowhere.
TEST_F(RenderListTest, CastersCountOnlyWhereTheirShadowsCanFallIntoView) {
    Camera* cam = MakeCamera({0, 2, -10});
    MakeSun();  // the light travels down, toward +z and a little +x
    auto mesh = primitives::Cube();
    auto mat = Material::Create();
    struct Case {
        const char* name;
        Vec3 position;
        Vec3 scale;
        bool casts;
    };
    // The sun's pitch of 50 and yaw of 30 push a shadow about 0.73 forward and 0.42 to the right
    // for each unit of height. The mast is a unit cube scaled to 20 and centred at y 10, so its
    // top is at 20 and its shadow runs from z -14 to about 0.5, past the camera at -10. The small
    // cube at z -30 is only 1 high, so its shadow ends near -29.3, still behind.
    const Case cases[] = {
        {"ahead", {0, 0.5f, 10}, {1, 1, 1}, true},
        {"behind the camera", {0, 0.5f, -30}, {1, 1, 1}, false},
        {"a tall mast behind the camera, its shadow reaching forward",
         {0, 10, -14},
         {1, 20, 1},
         true},
        {"off to the left", {-60, 0.5f, 10}, {1, 1, 1}, false},
        {"off to the right", {60, 0.5f, 10}, {1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        MeshRenderer* r = MakeRenderer(mesh, mat, c.position, c.name);
        r->gameObject().transform().SetLocalScale(c.scale);
    }
    // Level 0 is left out because it has no shadows.
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        const RenderList list = Build(*cam, level);
        ASSERT_EQ(list.shadow.casters.size(), 1u);
        for (const Case& c : cases) {
            const bool found =
                std::find_if(list.shadow.casters[0].instances.begin(),
                             list.shadow.casters[0].instances.end(), [&](const Mat4& m) {
                                 // Column 3 of the matrix holds the translation, which the scale
                                 // does not affect, so it identifies each case even for the
                                 // stretched mast.
                                 return glm::length(Vec3(m[3]) - c.position) < 1e-3f;
                             }) != list.shadow.casters[0].instances.end();
            EXPECT_EQ(found, c.casts) << c.name;
        }
    }
}

TEST_F(RenderListTest, TransparentBatchesDrawBackToFront) {
    Camera* cam = MakeCamera({0, 0, 0});
    auto mesh = primitives::Quad();
    auto glassNear = Material::Create(ShaderKind::Transparent);
    auto glassFar = Material::Create(ShaderKind::Transparent);
    // The near pane is made first, so a list left in creation order would fail. The separate
    // materials keep the two panes from merging into one batch, which would leave no batch order
    // to check.
    MakeRenderer(mesh, glassNear, {0, 0, 5});
    MakeRenderer(mesh, glassFar, {0, 0, 50});
    const RenderList list = Build(*cam);
    ASSERT_EQ(list.transparent.size(), 2u);
    EXPECT_EQ(list.transparent[0].material, glassFar);
    EXPECT_TRUE(list.opaque.empty());
}

TEST_F(RenderListTest, SceneSettingsReachTheListWithoutBeingCreatedByIt) {
    Camera* cam = MakeCamera({0, 0, 0});
    EXPECT_FALSE(Build(*cam).environment.fog);
    EXPECT_EQ(RenderSettings::Find(*scene), nullptr);  // building made none
    RenderSettings& rs = RenderSettings::Of(*scene);
    // The first call made the settings; a second must return the same object, or the values set
    // below could land on one the builder does not read.
    EXPECT_EQ(&RenderSettings::Of(*scene), &rs);
    rs.fog = true;
    rs.fogColor = Color::Red();
    rs.skybox = Material::Create(ShaderKind::SkyGradient);
    rs.customReflection = Cubemap::Create(4);
    const RenderList list = Build(*cam);
    EXPECT_TRUE(list.environment.fog);
    EXPECT_EQ(list.environment.fogColor, Color::Red());
    EXPECT_TRUE(list.drawsSky());
    EXPECT_EQ(list.environment.reflection, rs.customReflection);
    // The skybox material is still set here: the sky needs both that material and a camera that
    // does not clear to a plain colour.
    cam->clearFlags = CameraClearFlags::SolidColor;
    EXPECT_FALSE(Build(*cam).drawsSky());
}

TEST_F(RenderListTest, LinesBecomeCameraFacingRibbonsOfTheirWidth) {
    Camera* cam = MakeCamera({0, 0, -10});
    auto* line = scene->CreateObject("Cable")->AddComponent<LineRenderer>();
    line->SetPositions({{-5, 0, 0}, {0, 0, 0}, {5, 0, 0}});
    line->startWidth = 0.2f;
    line->endWidth = 0.6f;
    const RenderList list = Build(*cam);
    ASSERT_EQ(list.dynamic.size(), 1u);
    const DynamicBatch& b = list.dynamic[0];
    // Each point gives two vertices, one on either side of the line, so three points make 6. Each
    // of the two segments is two triangles, so 2 * 2 * 3 makes 12 indices.
    ASSERT_EQ(b.vertices.size(), 6u);
    EXPECT_EQ(b.indices.size(), 12u);
    // Seen from -Z, the ribbon spreads along Y; the width grows from start to end.
    EXPECT_NEAR(std::abs(b.vertices[0].position.y - b.vertices[1].position.y), 0.2f, 1e-4f);
    EXPECT_NEAR(std::abs(b.vertices[4].position.y - b.vertices[5].position.y), 0.6f, 1e-4f);
    EXPECT_NEAR(b.vertices[0].position.z, 0, 1e-5f);
    // A single point has no segment to draw, and the line then adds no batch at all rather than an
    // empty one.
    line->SetPositionCount(1);
    EXPECT_TRUE(Build(*cam).dynamic.empty());
}

TEST_F(RenderListTest, ParticlesOfOneMaterialShareABatch) {
    Camera* cam = MakeCamera({0, 0, -10});
    for (int i = 0; i < 3; ++i) {
        auto* ps = scene->CreateObject("Dust")->AddComponent<ParticleSystem>();
        // With steady emission off, the only particles are the five from Emit, which keeps the
        // count exact.
        ps->emissionRate = 0;
        ps->Emit(5);
    }
    const RenderList list = Build(*cam);
    ASSERT_EQ(list.dynamic.size(), 1u);
    // 3 systems * 5 particles * 4 corners makes 60 vertices.
    EXPECT_EQ(list.dynamic[0].vertices.size(), 60u);
    EXPECT_TRUE(list.dynamic[0].round);
}

TEST_F(RenderListTest, NullRendererCountsWhatTheListsDraw) {
    Renderer renderer(engine, std::make_unique<NullBackend>());
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(renderer.stats().cameras, 0);
    EXPECT_EQ(renderer.stats().drawCalls, 0);
    MakeCamera({0, 0, -10});
    Camera* second = MakeCamera({0, 0, -10}, "Second");
    // Losing the main camera's tag does not stop a camera from being drawn: the frame below still
    // counts two.
    second->gameObject().tag = "Untagged";
    MakeSun();
    auto mat = Material::Create();
    for (int i = 0; i < 10; ++i) MakeRenderer(primitives::Cube(), mat, {i, 0, 0});
    // The Renderer is handed no preset, so here the current level must be set for the frame to use
    // it.
    QualitySettings::SetQualityLevel(2);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(renderer.stats().cameras, 2);
    // Ten meshes (each its own), per camera: ten casters and ten opaque batches.
    EXPECT_EQ(renderer.stats().drawCalls, 2 * 20);
    EXPECT_EQ(renderer.stats().shadowDrawCalls, 2 * 10);
    EXPECT_EQ(renderer.stats().sceneSize, Vec2(1280, 720));
    QualitySettings::SetQualityLevel(0);
    renderer.RenderNow();
    // Level 0 drops the caster batches, leaving ten opaque ones per camera. Its scale of 0.75
    // turns 1280 by 720 into 960 by 540.
    EXPECT_EQ(renderer.stats().drawCalls, 2 * 10);
    EXPECT_EQ(renderer.stats().sceneSize, Vec2(960, 540));
    renderer.enabled = false;
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(renderer.stats().drawCalls, 2 * 10);  // untouched: nothing rendered
}

TEST(SceneTargetSizeTest, APixelBudgetShrinksTheSceneKeepingItsShape) {
    struct Case {
        Vec2 screen;
        float scale;
        int budget;
        Vec2 want;
    };
    // Over budget, both sides shrink by the square root of the excess and are rounded down. For
    // 2400 by 1080 that is 2592000 pixels against 230400, 11.25 times too many, so each side is
    // divided by about 3.354: 715.5 and 321.99 become 715 and 321. Rounding to 716 by 322 would
    // give 230552 pixels, over the budget again.
    const Case cases[] = {
        {{1280, 720}, 0.75f, 0, {960, 540}},          // no budget: the scale alone
        {{1280, 720}, 0.75f, 640 * 360, {640, 360}},  // over it: down to the budget
        {{1280, 720}, 0.75f, 960 * 540, {960, 540}},  // exactly at it: unchanged
        {{1280, 720}, 0.5f, 960 * 540, {640, 360}},   // under it: unchanged
        {{2400, 1080}, 1.0f, 640 * 360, {715, 321}},  // a phone at ratio 3: same shape
        {{1080, 2400}, 1.0f, 640 * 360, {321, 715}},  // held upright
        {{100, 100}, 1.0f, 1, {1, 1}},                // never below one pixel
    };
    for (const Case& c : cases) {
        // A copy, so the changes below leave the shared preset as it was.
        QualityPreset preset = QualitySettings::Preset(0);
        preset.resolutionScale = c.scale;
        preset.maxScenePixels = c.budget;
        const Vec2 got = SceneTargetSize(c.screen, preset);
        EXPECT_EQ(got, c.want) << c.screen.x << "x" << c.screen.y << " at " << c.scale
                               << ", budget " << c.budget;
        // A budget of 0 means no limit, so there is nothing to compare the size with.
        if (c.budget > 0) {
            EXPECT_LE(got.x * got.y, c.budget);
        }
    }
}

}  // namespace
}  // namespace rb
