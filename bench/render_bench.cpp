// Frames per second of the gameplay scene at 1280x720 under this machine's OpenGL
// (Mesa's llvmpipe here), for quality 0, 1 and 2, each against an empty frame (clear
// and finish, nothing drawn) in the same run; and the draw calls per frame.
//
// The gameplay scene is the game's own (its HUD and panels), loaded through the menu's
// forest choice. Until the driving world comes with the physics and vehicle work, the
// benchmark adds a world of the size the forest will have: a 400 m terrain of 128x128
// cells, 600 trees, 80 rocks, a jeep of a dozen parts, a winch cable, wheel dust, sun,
// sky and fog, seen from the chase camera's height.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/session/game_session.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_backend.h"
#include "platform/render/gl/gl_device.h"
#include "platform/render/gl/gl_ui_backend.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_draw/font_atlas.h"
#include "platform/render/ui_draw/ui_overlay.h"
#include "platform/window/window.h"
#include "ratio_reporter.h"

namespace {

using namespace rb;

float Hills(float x, float z) {
    return 6 * std::sin(x * 0.03f) * std::cos(z * 0.025f) + 2 * std::sin(z * 0.11f);
}

void BuildStandInWorld(Scene& scene) {
    RenderSettings& rs = RenderSettings::Of(scene);
    rs.skybox = Material::Create(ShaderKind::SkyGradient, "OpenMapSky");
    rs.fog = true;
    rs.fogMode = FogMode::Linear;
    rs.fogStartDistance = 60;
    rs.fogEndDistance = 280;
    rs.fogColor = Color(0.72f, 0.78f, 0.82f, 1);
    rs.customReflection = Cubemap::Gradient(16, Color(0.3f, 0.5f, 0.8f), Color(0.8f, 0.8f, 0.8f),
                                            Color(0.3f, 0.3f, 0.25f));
    GameObject* sun = scene.CreateObject("Sun");
    sun->transform().SetRotation(Euler(50, -30, 0));
    sun->AddComponent<Light>();

    auto put = [&](const char* name, const MeshPtr& mesh, const MaterialPtr& mat, Vec3 pos,
                   Vec3 scale) {
        GameObject* o = scene.CreateObject(name);
        o->transform().SetPosition(pos);
        o->transform().SetLocalScale(scale);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->materials = {mat};
        return o;
    };
    auto ground = Material::Create(ShaderKind::Lit, "Ground");
    ground->color = Color(0.36f, 0.45f, 0.22f, 1);
    put("Terrain", primitives::HeightField({400, 400}, 128, Hills), ground, {0, 0, 0}, {1, 1, 1});

    auto trunk = primitives::Cylinder(0.25f, 0.2f, 3, 8);
    auto crown = primitives::Cylinder(1.6f, 0, 4.5f, 10);
    auto bark = Material::Create(ShaderKind::Lit, "Bark");
    bark->color = Color(0.35f, 0.25f, 0.16f, 1);
    auto leaves = Material::Create(ShaderKind::Lit, "Leaves");
    leaves->color = Color(0.16f, 0.35f, 0.14f, 1);
    std::uint32_t seed = 7;
    auto rnd = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 600; ++i) {
        const float x = rnd() * 380 - 190, z = rnd() * 380 - 190;
        const float y = Hills(x, z), s = 0.8f + rnd() * 0.6f;
        put("Tree", trunk, bark, {x, y, z}, {s, s, s});
        put("Crown", crown, leaves, {x, y + 2.5f * s, z}, {s, s, s});
    }
    auto rock = primitives::Sphere(1, 10, 6);
    auto stone = Material::Create(ShaderKind::Lit, "Stone");
    stone->color = Color(0.5f, 0.48f, 0.45f, 1);
    for (int i = 0; i < 80; ++i) {
        const float x = rnd() * 380 - 190, z = rnd() * 380 - 190;
        put("Rock", rock, stone, {x, Hills(x, z), z}, Vec3(0.6f + rnd() * 1.5f));
    }
    // The jeep: body, cabin, bumpers, roof cage bars, four wheels.
    auto paint = Material::Create(ShaderKind::Lit, "Paint");
    paint->color = Color(0.8f, 0.3f, 0.2f, 1);
    paint->SetFloat("_Glossiness", 0.6f);
    auto tyre = Material::Create(ShaderKind::Lit, "Tyre");
    tyre->color = Color(0.08f, 0.08f, 0.08f, 1);
    auto box = primitives::Cube();
    const Vec3 jeep(0, Hills(0, 20) + 1, 20);
    put("Body", box, paint, jeep, {1.9f, 0.8f, 4.2f});
    put("Cabin", box, paint, jeep + Vec3(0, 0.8f, -0.3f), {1.8f, 0.8f, 2.0f});
    put("FrontBumper", box, tyre, jeep + Vec3(0, -0.2f, 2.2f), {2.0f, 0.3f, 0.2f});
    put("RearBumper", box, tyre, jeep + Vec3(0, -0.2f, -2.2f), {2.0f, 0.3f, 0.2f});
    for (int i = 0; i < 4; ++i)
        put("Bar", box, tyre, jeep + Vec3(i < 2 ? -0.85f : 0.85f, 1.4f, i % 2 ? 0.6f : -1.2f),
            {0.08f, 0.6f, 0.08f});
    auto wheel = primitives::Cylinder(0.45f, 0.45f, 0.35f, 16);
    for (int i = 0; i < 4; ++i) {
        GameObject* w =
            put("Wheel", wheel, tyre,
                jeep + Vec3(i < 2 ? -1.1f : 0.75f, -0.5f, i % 2 ? 1.4f : -1.4f), {1, 1, 1});
        w->transform().SetRotation(Euler(0, 0, 90));
        auto* dust = w->AddComponent<ParticleSystem>();
        dust->emissionRate = 20;
        dust->startColor = Color(0.6f, 0.5f, 0.4f, 0.6f);
    }
    auto* cable = scene.CreateObject("Winch")->AddComponent<LineRenderer>();
    cable->SetPositions({jeep + Vec3(0, 0, 2.3f), jeep + Vec3(5, 1, 25), jeep + Vec3(8, 3, 40)});
    cable->startColor = cable->endColor = Color(0.2f, 0.2f, 0.2f, 1);

    GameObject* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition(jeep + Vec3(0, 3.5f, -9));
    cam->transform().LookAt(jeep + Vec3(0, 0.5f, 8));
    cam->AddComponent<Camera>()->farClipPlane = 1500;
}

struct Rig {
    std::unique_ptr<Window> window;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<gl::Device> device;
    std::unique_ptr<ui::FontAtlas> atlas;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<ui::UiOverlay> overlay;
};

Rig& TheRig() {
    static Rig rig = [] {
        Rig r;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions wo;
        wo.vsync = false;
        wo.requireDisplay = false;
        std::string error;
        r.window = Window::Open(wo, error);
        if (!r.window) return r;
        SessionOptions so;
        so.logToStderr = false;
        so.logToFile = false;
        so.dataDir = std::filesystem::temp_directory_path() / "ridgeback-render-bench";
        r.session = std::make_unique<GameSession>(so);
        r.device = std::make_unique<gl::Device>();
        r.atlas = std::make_unique<ui::FontAtlas>();
        r.renderer = std::make_unique<Renderer>(r.session->engine(),
                                                std::make_unique<gl::GlBackend>(*r.device));
        r.overlay = std::make_unique<ui::UiOverlay>(r.session->engine(), *r.atlas,
                                                    std::make_unique<gl::GlUiBackend>(*r.device));
        r.session->Start();
        r.session->Advance(2.8);
        r.session->engine().LoadScene("Gameplay");
        r.session->Frame();
        BuildStandInWorld(*r.session->engine().activeScene());
        return r;
    }();
    return rig;
}

void GameplayFrame(benchmark::State& state) {
    Rig& rig = TheRig();
    if (!rig.window) return state.SkipWithError("no OpenGL context (SDL offscreen driver)");
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    rig.renderer->enabled = rig.overlay->enabled = true;
    for (int i = 0; i < 3; ++i) rig.session->Frame();  // uploads and targets out of the way
    for (auto _ : state) {
        rig.session->Frame();
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] =
        rig.renderer->stats().drawCalls + rig.overlay->backend().drawCalls;
    state.counters["scene_draw_calls"] = rig.renderer->stats().drawCalls;
}

void EmptyFrame(benchmark::State& state) {
    Rig& rig = TheRig();
    if (!rig.window) return state.SkipWithError("no OpenGL context (SDL offscreen driver)");
    rig.renderer->enabled = rig.overlay->enabled = false;
    for (auto _ : state) {
        rig.session->Frame();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

#define RB_FRAME(fn, arg, name) \
    BENCHMARK(fn)->Arg(arg)->Name(name)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()
RB_FRAME(GameplayFrame, 0, "gameplay_frame_quality_0_vs_empty/ours");
RB_FRAME(EmptyFrame, 0, "gameplay_frame_quality_0_vs_empty/baseline");
RB_FRAME(GameplayFrame, 1, "gameplay_frame_quality_1_vs_empty/ours");
RB_FRAME(EmptyFrame, 1, "gameplay_frame_quality_1_vs_empty/baseline");
RB_FRAME(GameplayFrame, 2, "gameplay_frame_quality_2_vs_empty/ours");
RB_FRAME(EmptyFrame, 2, "gameplay_frame_quality_2_vs_empty/baseline");

RB_BENCH_MAIN()
