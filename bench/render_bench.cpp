// Frame time of every view a player sees at 1280x720 under this machine's OpenGL
// (Mesa's llvmpipe here): the garage and the four environments, each at quality 0, 1
// and 2. Quality 0 is measured against an empty frame (clear and finish, nothing
// drawn); qualities 1 and 2 against quality 0 of the same view, measured again right
// before them. Then the worst environment's quality 2 against its quality 0 (goal: at
// most 1.5x), and quality 0 against the peer game on the same software OpenGL where
// that is installed.
//
// An environment is the gameplay scene with "MODE" set to it: terrain, trees and props,
// pickups, mission starters, the jeep and the whole HUD, seen from the camera's opening
// view. The garage is the scene the splash hands over to.
//
// In each environment, quality 1 is also timed without the contact shadows under the
// props (one blended mesh over the ground) against the same frame with them.
//
// RB_RENDER_PICTURES=DIR writes each view and quality as it is timed to
// DIR/VIEW_qN.png, to see what the figures are of (each from the view's start).

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/session/game_session.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/gl/gl_backend.h"
#include "platform/render/gl/gl_device.h"
#include "platform/render/gl/gl_ui_backend.h"
#include "platform/render/gl/screenshot.h"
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

// CPU seconds of the calling thread only: the game's own thread, which also prepares
// every draw for the rasterizer's pool; what it spends, no number of cores shortens.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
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
    rig.overlay = std::make_unique<ui::UiOverlay>(rig.session->engine(), *rig.atlas,
                                                  std::make_unique<gl::GlUiBackend>(*rig.device));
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

// Milliseconds a frame, by view and quality, from the pairs measured side by side:
// quality 2 and the quality 0 run right before it.
std::map<std::pair<std::string, int>, double>& SideBySide() {
    static std::map<std::pair<std::string, int>, double> ms;
    return ms;
}

// The contact shadows under an environment's props, or null.
GameObject* GroundShadows(Rig& rig) {
    const Scene* scene = rig.session->engine().activeScene();
    return scene ? scene->Find("GroundShadows") : nullptr;
}

void Frame(benchmark::State& state, const View& view, int quality, bool record = false,
           bool groundShadows = true) {
    Rig& rig = TheRig();
    if (!Show(rig, view)) return state.SkipWithError("no OpenGL context (SDL offscreen driver)");
    QualitySettings::SetQualityLevel(quality);
    const char* pictures = std::getenv("RB_RENDER_PICTURES");
    if (pictures) {
        // From the view's start, so the same view at every quality and build shows the
        // same moment.
        CloseView(rig);
        Show(rig, view);
    }
    GameObject* shade = GroundShadows(rig);
    if (!groundShadows && !shade) return state.SkipWithError("no contact shadows in this view");
    if (shade) shade->SetActive(groundShadows);
    rig.renderer->enabled = rig.overlay->enabled = true;
    for (int i = 0; i < 3; ++i) rig.session->Frame();  // uploads and targets out of the way
    if (pictures) {
        const Vec2 size = rig.window->drawableSize();
        gl::WritePng(std::filesystem::path(pictures) /
                         (std::string(view.name) + "_q" + std::to_string(quality) +
                          (groundShadows ? "" : "_without_ground_shadows") + ".png"),
                     gl::ReadPixels(0, static_cast<int>(size.x), static_cast<int>(size.y)));
    }
    const double cpu = ProcessCpuSeconds(), mainCpu = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        rig.session->Frame();
        glFinish();
    }
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    const auto frames =
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["cpu_ms"] = (ProcessCpuSeconds() - cpu) * 1e3 / frames;
    state.counters["main_ms"] = (ThreadCpuSeconds() - mainCpu) * 1e3 / frames;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] =
        rig.renderer->stats().drawCalls + rig.overlay->backend().drawCalls;
    state.counters["samples"] = rig.renderer->stats().samples;
    state.counters["shadow_draw_calls"] = rig.renderer->stats().shadowDrawCalls;
    if (record && state.iterations() > 0)
        SideBySide()[{view.name, quality}] = wall.count() / static_cast<double>(state.iterations());
    if (shade) shade->SetActive(true);
}

void PrintWorstEnvironment() {
    const View* worst = nullptr;
    double worstRatio = 0;
    for (const View& v : kViews) {
        if (v.mode < 0) continue;
        auto q0 = SideBySide().find({v.name, 0}), q2 = SideBySide().find({v.name, 2});
        if (q0 == SideBySide().end() || q2 == SideBySide().end() || q0->second <= 0) continue;
        if (q2->second / q0->second > worstRatio) {
            worstRatio = q2->second / q0->second;
            worst = &v;
        }
    }
    const char* goal = "render_quality_2_vs_0_worst_environment";
    if (!worst)
        return rb::bench::PrintGoalNotRun(goal, "no environment was rendered at quality 0 and 2");
    std::printf("worst environment for quality 2 against quality 0: %s\n", worst->name);
    rb::bench::PrintGoal(goal, SideBySide()[{worst->name, 2}] * 1e6,
                         SideBySide()[{worst->name, 0}] * 1e6, "ns", rb::bench::MaxRatio(1.5));
}

// The peer game's own timing mode is not run here without the game installed.
void PrintPeerGame() {
    bool installed = false;
    for (const char* dir : {"/usr/games", "/usr/bin", "/usr/local/games", "/usr/local/bin"})
        installed |= std::filesystem::exists(std::filesystem::path(dir) / "supertuxkart");
    rb::bench::PrintGoalNotRun("render_quality_0_vs_peer_game",
                               installed
                                   ? "supertuxkart is installed, but its run is not scripted yet"
                                   : "supertuxkart (Debian package) is not installed");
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
            const bool record = q == 2;
            Timed(benchmark::RegisterBenchmark(
                (pair + "/baseline").c_str(),
                [&v, record](benchmark::State& s) { Frame(s, v, 0, record); }));
            Timed(benchmark::RegisterBenchmark(
                (pair + "/ours").c_str(),
                [&v, q, record](benchmark::State& s) { Frame(s, v, q, record); }));
        }
        if (v.mode < 0) continue;
        const std::string shade = base + "1_ground_shadows_vs_without";
        Timed(benchmark::RegisterBenchmark(
            (shade + "/baseline").c_str(),
            [&v](benchmark::State& s) { Frame(s, v, 1, false, false); }));
        Timed(benchmark::RegisterBenchmark((shade + "/ours").c_str(),
                                           [&v](benchmark::State& s) { Frame(s, v, 1); }));
    }
    const int status = rb::bench::RunWithRatios(argc, argv);
    PrintWorstEnvironment();
    PrintPeerGame();
    CloseView(TheRig());
    return status;
}
