// Frames per second of the gameplay scene at 1280x720 under this machine's OpenGL
// (Mesa's llvmpipe here), for quality 0, 1 and 2, each against an empty frame (clear
// and finish, nothing drawn) in the same run; and the draw calls per frame.
//
// The gameplay scene is the game's own, in the forest ("MODE" 0): terrain, trees and
// props, pickups, mission starters, the jeep and the whole HUD, seen from the camera's
// opening view.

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
        r.session->store().SetInt("MODE", 0);
        r.session->Start();
        r.session->Advance(2.8);
        r.session->engine().LoadScene("Gameplay");
        r.session->Frame();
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
