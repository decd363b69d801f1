// Frame time of every view a player sees at 1280x720 under this machine's OpenGL
// (Mesa's llvmpipe here): the garage and the four environments, each at quality 0, 1
// and 2. Quality 0 is measured against an empty frame (clear and finish, nothing
// drawn); qualities 1 and 2 against quality 0 of the same view, measured again right
// before them. The last row is the worst view's quality 2 against its quality 0.
//
// An environment is the gameplay scene with "MODE" set to it: terrain, trees and props,
// pickups, mission starters, the jeep and the whole HUD, seen from the camera's opening
// view. The garage is the scene the splash hands over to.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/session/game_session.h"
#include "platform/core/scene.h"
#include "platform/render/gl/gl_backend.h"
#include "platform/render/gl/gl_device.h"
#include "platform/render/gl/gl_ui_backend.h"
#include "platform/render/quality_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_draw/font_atlas.h"
#include "platform/render/ui_draw/ui_overlay.h"
#include "platform/window/window.h"
#include "ratio_reporter.h"

namespace {

using namespace rb;

// CPU seconds of every thread of the process (llvmpipe rasterizes on a pool of its
// own): the work a frame takes, which a busy machine does not stretch as it does the
// wall clock.
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

struct View {
    const char* name;
    int mode;  // "MODE" of the environment; -1 for the garage
};
constexpr View kViews[] = {
    {"garage", -1}, {"forest", 0}, {"sand", 1}, {"snow", 2}, {"stunt", 3},
};

// One window and context for the whole run; the session and everything that draws it
// are made again for each view, so every view starts as a player's would.
struct Rig {
    std::unique_ptr<Window> window;
    std::unique_ptr<gl::Device> device;
    std::unique_ptr<ui::FontAtlas> atlas;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<ui::UiOverlay> overlay;
    const View* view = nullptr;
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
        r.device = std::make_unique<gl::Device>();
        r.atlas = std::make_unique<ui::FontAtlas>();
        return r;
    }();
    return rig;
}

// Before the statics the session's settings lean on are gone.
void CloseView(Rig& rig) {
    rig.overlay.reset();
    rig.renderer.reset();
    rig.session.reset();
    rig.view = nullptr;
}

bool Show(Rig& rig, const View& view) {
    if (!rig.window) return false;
    if (rig.view == &view) return true;
    CloseView(rig);
    SessionOptions so;
    so.logToStderr = false;
    so.logToFile = false;
    so.dataDir = std::filesystem::temp_directory_path() / "ridgeback-render-bench";
    std::error_code ignored;
    std::filesystem::remove_all(*so.dataDir, ignored);
    rig.session = std::make_unique<GameSession>(so);
    rig.renderer = std::make_unique<Renderer>(rig.session->engine(),
                                              std::make_unique<gl::GlBackend>(*rig.device));
    rig.overlay = std::make_unique<ui::UiOverlay>(
        rig.session->engine(), *rig.atlas, std::make_unique<gl::GlUiBackend>(*rig.device));
    rig.renderer->enabled = rig.overlay->enabled = false;
    rig.session->Start();
    rig.session->Advance(2.8);  // the splash, into the garage
    if (view.mode >= 0) {
        rig.session->store().SetInt("MODE", view.mode);
        rig.session->engine().LoadScene("Gameplay");
    }
    rig.session->Frame();
    rig.view = &view;
    return true;
}

void Frame(benchmark::State& state, const View& view, int quality) {
    Rig& rig = TheRig();
    if (!Show(rig, view)) return state.SkipWithError("no OpenGL context (SDL offscreen driver)");
    QualitySettings::SetQualityLevel(quality);
    rig.renderer->enabled = rig.overlay->enabled = true;
    for (int i = 0; i < 3; ++i) rig.session->Frame();  // uploads and targets out of the way
    const double cpu = ProcessCpuSeconds();
    for (auto _ : state) {
        rig.session->Frame();
        glFinish();
    }
    state.counters["cpu_ms"] = (ProcessCpuSeconds() - cpu) * 1e3 /
                               static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] =
        rig.renderer->stats().drawCalls + rig.overlay->backend().drawCalls;
    state.counters["samples"] = rig.renderer->stats().samples;
}

void EmptyFrame(benchmark::State& state, const View& view) {
    Rig& rig = TheRig();
    if (!Show(rig, view)) return state.SkipWithError("no OpenGL context (SDL offscreen driver)");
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

benchmark::internal::Benchmark* Timed(benchmark::internal::Benchmark* b) {
    return b->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
}

}  // namespace

int main(int argc, char** argv) {
    for (const View& v : kViews) {
        const std::string base = std::string("render_") + v.name + "_quality_";
        Timed(benchmark::RegisterBenchmark((base + "0_vs_empty/ours").c_str(),
                                           [&v](benchmark::State& s) { Frame(s, v, 0); }));
        Timed(benchmark::RegisterBenchmark((base + "0_vs_empty/baseline").c_str(),
                                           [&v](benchmark::State& s) { EmptyFrame(s, v); }));
        for (int q : {1, 2}) {
            const std::string pair = base + std::to_string(q) + "_vs_quality_0";
            Timed(benchmark::RegisterBenchmark((pair + "/baseline").c_str(),
                                               [&v](benchmark::State& s) { Frame(s, v, 0); }));
            Timed(benchmark::RegisterBenchmark((pair + "/ours").c_str(),
                                               [&v, q](benchmark::State& s) { Frame(s, v, q); }));
        }
    }
    const int status = rb::bench::RunWithRatios(argc, argv);
    CloseView(TheRig());
    return status;
}
