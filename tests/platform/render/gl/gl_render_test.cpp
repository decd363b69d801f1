// The OpenGL backend on a real context (SDL's offscreen driver): what lands in the
// pixels for a small lit scene, per quality level, and that it issues the draw calls
// the null backend predicts. Skipped where no offscreen OpenGL exists.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/gl/gl_backend.h"
#include "platform/render/gl/gl_device.h"
#include "platform/render/gl/screenshot.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/window/window.h"

namespace rb {
namespace {

struct Pixel {
    int r, g, b;
};

struct GlRenderTest : ::testing::Test {
    static std::unique_ptr<Window>& TheWindow() {
        static std::unique_ptr<Window> window;
        return window;
    }
    static void SetUpTestSuite() {
        Log::SetStderr(false);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions wo;
        wo.width = 320;
        wo.height = 180;
        wo.vsync = false;
        wo.requireDisplay = false;
        std::string error;
        TheWindow() = Window::Open(wo, error);
    }

    Engine engine;
    Scene* scene = nullptr;
    MeshRenderer* cube = nullptr;

    void SetUp() override {
        if (!TheWindow()) GTEST_SKIP() << "no offscreen OpenGL here";
        Display::SetSize({320, 180});
        QualitySettings::Reset();
        engine.RegisterScene("Lit", [](Scene&) {});
        engine.LoadScene(0);
        scene = engine.activeScene();
        RenderSettings& rs = RenderSettings::Of(*scene);
        auto sky = Material::Create(ShaderKind::SkyGradient);
        sky->SetColor("_TopColor", Color(0.1f, 0.2f, 0.9f, 1));
        sky->SetColor("_HorizonColor", Color(0.1f, 0.2f, 0.9f, 1));
        rs.skybox = sky;
        rs.ambientLight = Color(0.3f, 0.3f, 0.3f, 1);
        GameObject* sun = scene->CreateObject("Sun");
        // High, from behind the camera's left: the shadow falls to the cube's right.
        sun->transform().SetRotation(Euler(50, 60, 0));
        sun->AddComponent<Light>()->shadowStrength = 1;

        auto ground = Material::Create();
        ground->color = Color(0.8f, 0.8f, 0.8f, 1);
        GameObject* g = scene->CreateObject("Ground");
        auto* gr = g->AddComponent<MeshRenderer>();
        gr->mesh = primitives::Plane({40, 40}, 4);
        gr->materials = {ground};
        auto red = Material::Create();
        red->color = Color(1, 0.1f, 0.1f, 1);
        GameObject* c = scene->CreateObject("Cube");
        c->transform().SetPosition({0, 1.5f, 4});
        cube = c->AddComponent<MeshRenderer>();
        cube->mesh = primitives::Cube({2, 2, 2});
        cube->materials = {red};
        GameObject* cam = scene->CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({0, 4, -6});
        cam->transform().LookAt({0, 0.5f, 4});
        cam->AddComponent<Camera>();
    }
    void TearDown() override {
        Display::SetSize(Display::kDefaultSize);
        QualitySettings::Reset();
    }

    gl::Image Render(int quality, RenderStats* stats = nullptr) {
        QualitySettings::SetQualityLevel(quality);
        gl::Device device;
        Renderer renderer(engine, std::make_unique<gl::GlBackend>(device));
        renderer.RenderNow();
        if (stats) *stats = renderer.stats();
        device.Check("the test frame");
        return gl::ReadPixels(0, 320, 180);
    }
    // One frame at a preset of the test's own, as the renderer draws it.
    gl::Image RenderPreset(const QualityPreset& preset, bool edgeFilter, RenderStats& stats) {
        gl::Device device;
        gl::GlBackend backend(device);
        backend.edgeFilterForMultisampling = edgeFilter;
        const Vec2 screen(320, 180);
        backend.BeginFrame(screen, preset);
        backend.DrawView(
            BuildRenderList(*Camera::main(), engine, SceneTargetSize(screen, preset), preset));
        backend.EndFrame();
        stats = backend.stats;
        device.Check("the test frame");
        return gl::ReadPixels(0, 320, 180);
    }
    static Pixel At(const gl::Image& img, int x, int yFromTop) {
        const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(yFromTop) * img.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Where a world point lands in the picture.
    static Pixel AtWorld(const gl::Image& img, Camera& cam, Vec3 world) {
        const Vec3 s = cam.WorldToScreenPoint(world, {320, 180});
        return At(img, static_cast<int>(s.x), 179 - static_cast<int>(s.y));
    }
};

TEST_F(GlRenderTest, LitCubeOnGroundUnderASkyWithItsShadowAtShadowQualities) {
    const int errorsBefore = gl::Device::errorCount();
    Camera& cam = *Camera::main();
    for (int quality : {0, 1, 2}) {
        SCOPED_TRACE(quality);
        RenderStats stats;
        const gl::Image img = Render(quality, &stats);
        gl::WritePng(
            std::string(RB_TEST_OUTPUT_DIR) + "/gl_quality_" + std::to_string(quality) + ".png",
            img);
        // The sky at the top, blue; the cube's front face red and lit.
        const Pixel sky = At(img, 160, 2);
        EXPECT_GT(sky.b, 150);
        EXPECT_LT(sky.r, 80);
        const Pixel face = AtWorld(img, cam, {0, 1.5f, 3.0f});
        EXPECT_GT(face.r, 120);
        EXPECT_LT(face.g, 60);
        // Ground on the cube's left (lit) against its right, in its shadow.
        const Pixel lit = AtWorld(img, cam, {-2.5f, 0, 4});
        const Pixel shaded = AtWorld(img, cam, {1.5f, 0, 4});
        const bool shadows = QualitySettings::Preset(quality).shadows;
        if (shadows)
            EXPECT_LT(shaded.r, lit.r * 0.6) << "no shadow behind the cube";
        else
            EXPECT_NEAR(shaded.r, lit.r, 12) << "a shadow with shadows off";
        // The backend issued what the render list counts: ground, cube, sky, casters.
        EXPECT_EQ(stats.drawCalls, 3 + (shadows ? 2 : 0));
        EXPECT_EQ(stats.sceneSize,
                  Vec2(std::floor(320 * QualitySettings::Preset(quality).resolutionScale),
                       std::floor(180 * QualitySettings::Preset(quality).resolutionScale)));
    }
    EXPECT_EQ(gl::Device::errorCount(), errorsBefore);
}

// Shadow-map bias at the garage's light angle: too little darkens lit ground in
// speckles and streaks (acne), too much lifts a shadow off the foot of what casts it
// (peter-panning). A one-metre cube standing on the ground, the sun high from behind
// its right front.
TEST_F(GlRenderTest, ShadowsTouchTheirCasterAndLeaveLitGroundCleanAtEveryQuality) {
    scene->Find("Sun")->transform().SetRotation(Euler(55, -30, 0));
    cube->transform().SetPosition({0, 0.5f, 4});
    cube->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    Camera& cam = *Camera::main();
    cam.transform().SetPosition({-4, 3, 7.5f});
    cam.transform().LookAt({0, 0, 4.5f});
    auto brightness = [](Pixel p) { return p.r + p.g + p.b; };
    // Where the cube covers the picture (its corners' box on the screen, and a margin).
    Vec2 lo(1e9f), hi(-1e9f);
    for (float x : {-0.5f, 0.5f})
        for (float y : {0.0f, 1.0f})
            for (float z : {3.5f, 4.5f}) {
                const Vec3 s = cam.WorldToScreenPoint({x, y, z}, {320, 180});
                lo = glm::min(lo, Vec2(s) - Vec2(3));
                hi = glm::max(hi, Vec2(s) + Vec2(3));
            }
    for (int quality : {0, 1, 2}) {
        SCOPED_TRACE(quality);
        const gl::Image img = Render(quality);
        gl::WritePng(std::string(RB_TEST_OUTPUT_DIR) + "/gl_shadow_contact_" +
                         std::to_string(quality) + ".png",
                     img);
        // Lit ground all round, clear of the cube and its shadow (which falls toward
        // -x and +z, about 0.7 m long): one even brightness.
        std::vector<int> lit;
        for (float x = -2.5f; x <= 2.5f; x += 0.25f)
            for (float z = 2.0f; z <= 6.5f; z += 0.25f) {
                if (x > -1.4f && x < 0.9f && z > 3.1f && z < 5.6f) continue;
                const Vec3 s = cam.WorldToScreenPoint({x, 0, z}, {320, 180});
                if (s.z <= 0 || s.x < 1 || s.y < 1 || s.x > 318 || s.y > 178) continue;
                if (s.x > lo.x && s.x < hi.x && s.y > lo.y && s.y < hi.y) continue;
                lit.push_back(brightness(AtWorld(img, cam, {x, 0, z})));
            }
        ASSERT_GT(lit.size(), 100u);
        const int brightest = *std::max_element(lit.begin(), lit.end());
        const int darkest = *std::min_element(lit.begin(), lit.end());
        EXPECT_GT(darkest, brightest * 0.9) << "dark marks on lit ground";
        // The cube's top, facing the sun, is lit all over.
        for (Vec3 top : {Vec3(-0.3f, 1, 3.7f), Vec3(0.3f, 1, 4.3f), Vec3(0, 1, 4)})
            EXPECT_GT(brightness(AtWorld(img, cam, top)),
                      brightness(AtWorld(img, cam, {0.3f, 1, 3.7f})) * 0.9)
                << "dark marks on the lit top";
        // A hand's breadth from the cube's foot on the shadow side: in the shadow.
        if (!QualitySettings::Preset(quality).shadows) continue;
        for (Vec3 foot : {Vec3(-0.6f, 0, 4), Vec3(0, 0, 4.6f)})
            EXPECT_LT(brightness(AtWorld(img, cam, foot)), brightest * 0.75)
                << "the shadow stands off the cube's foot at " << foot.x << " " << foot.z;
    }
}

TEST_F(GlRenderTest, PaintChangesAndEditedMeshesShowInTheNextFrame) {
    Camera& cam = *Camera::main();
    cube->material()->SetColor("_BaseColor", Color(0, 0, 1, 1));  // "_Color" stays red
    gl::Image img = Render(0);
    Pixel face = AtWorld(img, cam, {0, 1.5f, 3.0f});
    EXPECT_LT(face.r, 40);  // red times blue: dark
    cube->material()->SetColor("_BaseColor", Color::White());
    cube->material()->SetColor("_Color", Color(0.1f, 1, 0.1f, 1));
    img = Render(0);
    face = AtWorld(img, cam, {0, 1.5f, 3.0f});
    EXPECT_GT(face.g, 120);
    EXPECT_LT(face.r, 60);
    // Squash the cube to a slab on the ground: its front face moves away from there.
    std::vector<Vec3> v = cube->mesh->vertices();
    for (Vec3& p : v) p.y = p.y * 0.05f - 1.4f;
    cube->mesh->SetVertices(v);
    img = Render(0);
    face = AtWorld(img, cam, {0, 1.5f, 3.0f});
    EXPECT_LT(face.g - face.r, 30) << "still the green cube's face";
}

// What is only drawn leaves the CPU once uploaded: a batched mesh's arrays and a
// painted picture's pixels. The next frame draws them the same, and a new context
// (a new device) gets the picture painted again.
TEST_F(GlRenderTest, UploadedMeshesAndPaintedPicturesLetTheirCpuCopyGoAndStillDraw) {
    Camera& cam = *Camera::main();
    auto paint = [](Texture2D& t) {
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) t.SetPixel(x, y, Color(0.1f, 0.9f, 0.2f, 1));
    };
    auto picture = Texture2D::Create(16, 16, Color::White());
    paint(*picture);
    picture->SetRepaint(paint);
    picture->Apply();
    cube->material()->color = Color::White();  // the picture alone
    cube->material()->mainTexture = picture;
    cube->mesh->dropAfterUpload = true;
    const Vec3 face(0, 1.5f, 3.0f);

    QualitySettings::SetQualityLevel(0);
    gl::Device device;
    Renderer renderer(engine, std::make_unique<gl::GlBackend>(device));
    renderer.RenderNow();
    const Pixel first = AtWorld(gl::ReadPixels(0, 320, 180), cam, face);
    EXPECT_GT(first.g, 120) << "the green picture on the cube";
    EXPECT_LT(first.r, 60);
    EXPECT_TRUE(cube->mesh->vertices().empty());
    EXPECT_GT(cube->mesh->indexCount(0), 0u);
    EXPECT_TRUE(picture->pixelsDropped());

    renderer.RenderNow();
    const Pixel again = AtWorld(gl::ReadPixels(0, 320, 180), cam, face);
    EXPECT_EQ(again.r, first.r);
    EXPECT_EQ(again.g, first.g);
    EXPECT_EQ(again.b, first.b);

    // The cube's arrays are gone for good; a new device still gets the picture.
    cube->mesh = primitives::Cube({2, 2, 2});
    const Pixel fresh = AtWorld(Render(0), cam, face);
    EXPECT_EQ(fresh.g, first.g);
    EXPECT_EQ(picture->GetPixel(3, 3), ToColor(ToColor32(Color(0.1f, 0.9f, 0.2f, 1))));
    device.Check("the test frames");
}

// The look's tools: the tone curve lifts the mid tones and keeps a hot surface off
// white; the hemisphere ambient darkens faces turned away from the sky; the terrain
// shader grains flat ground; a clear coat shines at grazing angles.
TEST_F(GlRenderTest, ToneCurveHemisphereTerrainGrainAndClearCoatShowInThePixels) {
    Camera& cam = *Camera::main();
    RenderSettings& rs = RenderSettings::Of(*scene);
    Light* sun = Light::FirstDirectional(&engine);
    ASSERT_NE(sun, nullptr);
    const Vec3 face{0, 1.5f, 3.0f}, shaded{1.5f, 0, 4}, far{-3, 0, 18};

    // A white cube in a sun four times too strong: clipped without the curve, not with it.
    cube->material()->color = Color::White();
    sun->intensity = 4;
    const gl::Image hotRaw = Render(2);
    rs.toneMapping = true;
    const gl::Image hotMapped = Render(2);
    EXPECT_EQ(AtWorld(hotRaw, cam, face).r, 255);
    EXPECT_LT(AtWorld(hotMapped, cam, face).r, 250) << "the curve does not roll off";
    // In the cube's shadow the ground gets ambient only: a mid tone, lifted.
    sun->intensity = 1;
    rs.toneMapping = false;
    const gl::Image flat = Render(2);
    rs.toneMapping = true;
    const gl::Image lifted = Render(2);
    EXPECT_GT(AtWorld(lifted, cam, shaded).r, AtWorld(flat, cam, shaded).r + 10);
    rs.toneMapping = false;

    // No sun: the cube's upright face takes half the sky ambient and half the ground's.
    sun->intensity = 0;
    const gl::Image even = Render(0);
    rs.hemisphereAmbient = true;
    rs.ambientGroundLight = Color(0, 0, 0, 1);
    const gl::Image hemi = Render(0);
    EXPECT_LT(AtWorld(hemi, cam, face).r, AtWorld(even, cam, face).r * 0.7);
    EXPECT_NEAR(AtWorld(hemi, cam, shaded).r, AtWorld(even, cam, shaded).r, 8)
        << "faces turned up should keep the sky's ambient";
    rs.hemisphereAmbient = false;
    sun->intensity = 1;

    // Flat ground lit evenly is one colour; as terrain with rough coarse grain it is not
    // (coarse enough to stay clear of the fade that keeps distant grain from shimmering).
    MeshRenderer* ground = scene->Find("Ground")->GetComponent<MeshRenderer>();
    auto spread = [&](const gl::Image& img) {
        int lo = 255, hi = 0;
        for (float x = -6; x <= -2; x += 0.25f) {
            const int r = AtWorld(img, cam, {x, 0, 8}).r;
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        return hi - lo;
    };
    const gl::Image plain = Render(2);
    std::vector<Vec2> rough(ground->mesh->vertices().size(), Vec2(1.0f, 0.5f));
    ground->mesh->SetUV(rough);
    ground->material()->shader = ShaderKind::Terrain;
    const gl::Image grained = Render(2);
    EXPECT_LT(spread(plain), 6);
    EXPECT_GT(spread(grained), 20) << "the terrain shader left the ground flat";
    ground->material()->shader = ShaderKind::Lit;

    // Far ground seen at a low angle mirrors the sky under a clear coat.
    const gl::Image matt = Render(0);
    ground->material()->SetFloat("_ClearCoat", 1);
    const gl::Image coated = Render(0);
    EXPECT_GT(AtWorld(coated, cam, far).r, AtWorld(matt, cam, far).r + 15);
}

// Each surface is drawn by a shader variant of its own. In one frame an unlit cube
// keeps its colour exactly, the lit cube takes the sun and throws its shadow, and a
// black half-clear blob halves the ground under it; a second frame from elsewhere,
// with the same backend, draws every one of them from there (each variant gets each
// view's camera and light, not only the first one to draw).
TEST_F(GlRenderTest, EverySurfaceKindInOneFrameTakesTheViewsCameraAndLight) {
    auto flat = Material::Create(ShaderKind::Unlit);
    flat->color = Color(0, 0.5f, 0, 1);
    GameObject* g = scene->CreateObject("Unlit");
    g->transform().SetPosition({-3.5f, 1, 7});
    auto* gr = g->AddComponent<MeshRenderer>();
    gr->mesh = primitives::Cube({2, 2, 2});
    gr->materials = {flat};
    auto shade = Material::Create(ShaderKind::Transparent);
    shade->color = Color(0, 0, 0, 0.5f);
    GameObject* blob = scene->CreateObject("Blob");
    blob->transform().SetPosition({-2.5f, 0.02f, 2});
    auto* br = blob->AddComponent<MeshRenderer>();
    br->mesh = primitives::Plane({1.5f, 1.5f}, 1);
    br->materials = {shade};
    br->castShadows = false;

    gl::Device device;
    gl::GlBackend backend(device);
    Camera& cam = *Camera::main();
    const QualityPreset& preset = QualitySettings::Preset(2);
    const Vec2 screen(320, 180);
    for (Vec3 eye : {Vec3(0, 4, -6), Vec3(2, 8, -4)}) {
        SCOPED_TRACE(eye.x);
        cam.transform().SetPosition(eye);
        cam.transform().LookAt({-1, 0.5f, 4});
        backend.BeginFrame(screen, preset);
        backend.DrawView(BuildRenderList(cam, engine, SceneTargetSize(screen, preset), preset));
        backend.EndFrame();
        const gl::Image img = gl::ReadPixels(0, 320, 180);
        gl::WritePng(std::string(RB_TEST_OUTPUT_DIR) + "/gl_surface_kinds_" +
                         std::to_string(static_cast<int>(eye.x)) + ".png",
                     img);
        const Pixel unlit = AtWorld(img, cam, {-3.5f, 1, 5.99f});
        EXPECT_NEAR(unlit.g, 128, 3);
        EXPECT_LT(unlit.r + unlit.b, 6);
        const Pixel face = AtWorld(img, cam, {0, 1.5f, 3.0f});
        EXPECT_GT(face.r, 120);
        EXPECT_LT(face.g, 60);
        const Pixel lit = AtWorld(img, cam, {-1.2f, 0, 2});
        const Pixel shaded = AtWorld(img, cam, {1.5f, 0, 4});
        EXPECT_LT(shaded.r, lit.r * 0.6) << "no shadow behind the cube";
        const Pixel under = AtWorld(img, cam, {-2.5f, 0, 2});
        EXPECT_NEAR(under.r, lit.r * 0.5, 5) << "the blob does not halve the ground";
    }
    device.Check("the test frames");
}

// Anti-aliasing, by the driver's samples or by the edge filter that stands in where
// they are dear: the slanted silhouette of a turned cube softens against the sharp
// frame, with blends of the colours already around each pixel, and flat areas keep
// theirs.
TEST_F(GlRenderTest, MultisamplingAndTheEdgeFilterSmoothEdgesAndLeaveFlatAreasAlone) {
    cube->transform().SetRotation(Euler(20, 35, 0));
    Camera& cam = *Camera::main();
    QualityPreset sharpPreset = QualitySettings::Preset(2);
    sharpPreset.antiAliasing = 0;
    RenderStats stats;
    const gl::Image sharp = RenderPreset(sharpPreset, true, stats);
    EXPECT_EQ(stats.samples, 0);
    EXPECT_FALSE(stats.edgeFilter) << "nothing asked for anti-aliasing";
    const auto channel = [](const gl::Image& img, int x, int y, int c) {
        return static_cast<int>(img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4 + c]);
    };
    struct Case {
        const char* name;
        bool edgeFilter;
    };
    for (const Case& c : {Case{"multisampling", false}, Case{"edge filter", true}}) {
        SCOPED_TRACE(c.name);
        const gl::Image smooth = RenderPreset(QualitySettings::Preset(2), c.edgeFilter, stats);
        EXPECT_EQ(stats.edgeFilter, c.edgeFilter);
        if (c.edgeFilter)
            EXPECT_EQ(stats.samples, 0);
        else
            EXPECT_GE(stats.samples, 2) << "the driver's own sample count";
        int changed = 0, outside = 0;
        for (int y = 4; y < 176; ++y)
            for (int x = 4; x < 316; ++x) {
                bool differs = false, within = true;
                for (int k = 0; k < 3; ++k) {
                    const int v = channel(smooth, x, y, k);
                    differs |= std::abs(v - channel(sharp, x, y, k)) > 24;
                    int lo = 255, hi = 0;
                    for (int dy = -4; dy <= 4; ++dy)
                        for (int dx = -4; dx <= 4; ++dx) {
                            lo = std::min(lo, channel(sharp, x + dx, y + dy, k));
                            hi = std::max(hi, channel(sharp, x + dx, y + dy, k));
                        }
                    within &= v >= lo - 6 && v <= hi + 6;
                }
                changed += differs;
                outside += !within;
            }
        EXPECT_GT(changed, 40) << "the silhouette kept its stairs";
        EXPECT_LT(changed, 320 * 180 / 25) << "more than the edges changed";
        EXPECT_LT(outside, 10) << "colours that were nowhere near";
        for (Vec3 flat : {Vec3(0, 1.5f, 3.0f), Vec3(-2.5f, 0, 4)}) {
            const Pixel a = AtWorld(sharp, cam, flat), b = AtWorld(smooth, cam, flat);
            EXPECT_NEAR(a.r, b.r, 3);
            EXPECT_NEAR(a.g, b.g, 3);
            EXPECT_NEAR(a.b, b.b, 3);
        }
        EXPECT_NEAR(At(sharp, 160, 2).b, At(smooth, 160, 2).b, 3) << "the sky";
        // The picture's borders, where a filter's neighbours fall outside it.
        for (int x : {0, 1, 160, 318, 319})
            for (int y : {0, 1, 178, 179}) {
                const Pixel a = At(sharp, x, y), b = At(smooth, x, y);
                EXPECT_NEAR(a.r + a.g + a.b, b.r + b.g + b.b, 6) << "at " << x << ", " << y;
            }
    }
}

}  // namespace
}  // namespace rb
