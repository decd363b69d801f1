// The whole game headless: scene loads of the three scenes against an empty scene,
// and a full gameplay frame against an empty frame of the same engine and against a
// frame of the same scene with the jeep parked in free roam, in the same run.
//
// The full frame is the heaviest thing a player does at once: a checkpoint run under
// way (clock, gates, arrow), the jeep driving under throttle, the winch armed and
// anchored with its line drawn and pulling, and every pickup of the environment in
// place. The setup drives it all through the console as the player's buttons would,
// and aborts if any part is not live, so the figure never measures less.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/commands/commands.h"
#include "app/console/console.h"
#include "app/session/game_session.h"
#include "bench_game.h"
#include "controls/winch/winch.h"
#include "gameplay/missions/direction_script.h"
#include "gameplay/missions/time_count_down.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/screen.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "ratio_reporter.h"

namespace {

// A gameplay frame runs this many frames per repetition: 20 s of game time, well
// inside the checkpoint run's 90 s clock.
constexpr int kFramesPerRun = 1200;
// The full frame changes pedals every 4 s.
constexpr int kFramesPerPhase = 240;

struct Game : rb::bench::BenchGame {
    Game() : BenchGame("game") {}
    [[noreturn]] static void Fail(const std::string& why) {
        std::fprintf(stderr, "bench_game: gameplay frame setup: %s\n", why.c_str());
        std::abort();
    }
    static void Require(bool live, const std::string& what) {
        if (!live) Fail(what + " is not live; the figure would measure less than a full frame");
    }
};

void LoadScene(benchmark::State& state, const char* name) {
    Game game;
    game.Run("setpref int MODE 0");
    for (auto _ : state) {
        game.session().engine().LoadScene(name);
        game.session().Frame();  // first-frame hooks belong to the load
    }
}

void LoadEmptyScene(benchmark::State& state) {
    rb::Engine engine;
    engine.RegisterScene("Empty", [](rb::Scene& s) { s.CreateObject("Root"); });
    for (auto _ : state) {
        engine.LoadScene(0);
        engine.RunFrame(1.0f / 60.0f);
    }
}

// The forest in free roam, the welcome panel closed with the winch readied.
void EnterForest(Game& game) {
    game.Run("setpref int MODE 0");
    game.session().engine().LoadScene("Gameplay");
    game.Run("frames 2");
    Game::Require(game.Run("scene") == "Gameplay", "the gameplay scene");
    game.Run("click USE_Winch");
    Game::Require(!game.Active("Welcome_Panel"), "free roam (welcome panel closed)");
}

// Every pickup of the environment still standing; returns how many there are.
int RequirePickups(Game& game) {
    rb::GameObject* pickups = game.Find("Env[0]/Pickups");
    Game::Require(pickups && pickups->activeInHierarchy(), "the forest's pickups");
    for (std::size_t i = 0; i < pickups->childCount(); ++i)
        Game::Require(pickups->child(i)->activeInHierarchy(), "pickup " + pickups->child(i)->name);
    Game::Require(pickups->childCount() > 0, "any pickup");
    return static_cast<int>(pickups->childCount());
}

// The checkpoint run, the winch and the jeep, each checked as a player would see it.
void RequireFullFrame(Game& game) {
    Game::Require(game.Run("timescale") == "1", "game time (time scale 1)");
    rb::TimeCountDown* clock = rb::TimeCountDown::Instance.get();
    Game::Require(clock && clock->isActiveAndEnabled() && clock->secondsLeft() > 0,
                  "the checkpoint run's clock");
    Game::Require(game.Active("CP_Item"), "the checkpoint run's gate counter");
    Game::Require(!game.Active("CpWinPanel") && !game.Active("CpFailPanel"),
                  "the checkpoint run (it has ended)");
    Game::Require(game.Active("CP1") || game.Active("CP2") || game.Active("EndCp"),
                  "a gate of the course");
    bool arrow = false;
    for (rb::DirectionScript* d :
         game.session().engine().activeScene()->FindComponents<rb::DirectionScript>(false))
        arrow = arrow || d->_target.get() != nullptr;
    Game::Require(arrow, "the arrow to the next gate");

    rb::Winch* winch = rb::Winch::Instance();
    Game::Require(winch && winch->isActive && winch->isPlaced, "the winch (armed and placed)");
    const rb::LineRenderer* line = winch->gameObject().GetComponent<rb::LineRenderer>();
    Game::Require(line && line->enabled() && line->positionCount() > 2, "the winch line");
    const rb::Vec3 pull = winch->forceDirection();
    Game::Require(std::isfinite(pull.x) && glm::length(pull) > 0, "the winch's line direction");

    rb::VehicleController* jeep = rb::VehicleManager::ActiveVehicle();
    Game::Require(jeep != nullptr, "the jeep");
    Game::Require(jeep->currentGear() > 0 && jeep->brakes.throttleInput > 0.5f,
                  "the jeep under throttle in a forward gear");
    RequirePickups(game);
}

// The touch command for the screen pixel showing the ground `ahead` metres in front of
// the jeep; false when that spot is off screen or has no ground.
bool TouchAhead(float ahead, char (&touch)[64]) {
    const rb::VehicleController* jeep = rb::VehicleManager::ActiveVehicle();
    const rb::Camera* camera = rb::Camera::main();
    if (!jeep || !camera) return false;
    rb::Vec3 forward = jeep->transform().forward();
    forward.y = 0;
    if (glm::length(forward) < 1e-3f) return false;
    const rb::Vec3 above =
        jeep->transform().position() + glm::normalize(forward) * ahead + rb::Vec3(0, 30, 0);
    rb::RaycastHit ground;
    if (!rb::Physics::Raycast(above, rb::Vec3(0, -1, 0), ground, 60)) return false;
    const rb::Vec3 p = camera->WorldToScreenPoint(ground.point);
    const rb::Vec2 screen = rb::ui::Screen::size();
    if (!(p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < screen.x && p.y < screen.y)) return false;
    std::snprintf(touch, sizeof touch, "touch %.0f %.0f", p.x, p.y);
    return true;
}

// Sets up the full frame: into the checkpoint trigger, accept, wait out the countdown,
// turn the winch on, touch the ground ahead, full throttle with a little steering.
void StartFullFrame(Game& game) {
    EnterForest(game);
    // The follow view behind the jeep, so a touch low on the screen meets the ground.
    for (int i = 0; i < 6 && game.Run("camera").rfind("Follow ", 0) != 0; ++i)
        game.Run("click CameraSwitch");
    Game::Require(game.Run("camera").rfind("Follow ", 0) == 0, "the follow camera");
    game.Run("place Mission_Pickers[0]/CheckPointStartF");
    game.Run("frames 3");
    Game::Require(game.Active("Info_Panel"), "the checkpoint offer");
    game.Run("click Yes");
    game.Run("advance 4.5");     // the 3-2-1 countdown and the release
    game.Run("click ToolsBtn");  // the winch is one of the tools
    game.Run("click WinchBtnKelo");
    const rb::Winch* winch = rb::Winch::Instance();
    Game::Require(winch != nullptr, "the jeep's winch");
    // A finger on the ground some way ahead of the jeep, wherever the camera sits.
    for (float ahead : {25.0f, 20.0f, 30.0f, 15.0f}) {
        char touch[64];
        if (!TouchAhead(ahead, touch)) continue;
        game.Run(touch);
        game.Run("frames 2");
        if (winch->isPlaced) break;
    }
    Game::Require(winch->isPlaced && winch->AnchorDistance() > 10.0f,
                  "the winch anchor on the ground ahead of the jeep");
    game.Run("drive 1 0.1");
    game.Run("advance 1");
    RequireFullFrame(game);
}

void GameplayFrame(benchmark::State& state) {
    Game game;
    StartFullFrame(game);
    const rb::Winch* winch = rb::Winch::Instance();
    const rb::VehicleController* jeep = rb::VehicleManager::ActiveVehicle();
    const float clockBefore = rb::TimeCountDown::Instance->secondsLeft();
    // As a player works a winch: reel in under throttle, back off paying the line out,
    // and again, so the jeep keeps moving and the line keeps changing length. Changing
    // the pedals every few seconds costs a console line, nothing against a frame.
    float reeledIn = 0, paidOut = 0, driven = 0, phaseStart = winch->AnchorDistance();
    rb::Vec3 last = jeep->transform().position();
    bool forward = true;
    long long frame = 0;
    for (auto _ : state) {
        game.session().Frame();
        if (++frame % kFramesPerPhase != 0) continue;
        const rb::Vec3 at = jeep->transform().position();
        driven += glm::length(at - last);
        last = at;
        const float d = winch->AnchorDistance();
        (forward ? reeledIn : paidOut) += std::abs(d - phaseStart);
        phaseStart = d;
        forward = !forward;
        game.Run(forward ? "drive 1 0.1" : "drive -1 0");
    }
    if (!forward) game.Run("drive 1 0.1");  // the closing check wants throttle
    game.Run("frames 10");
    // Still the full frame at the end: the run going, the jeep moved, the winch worked.
    RequireFullFrame(game);
    const float gameSeconds = static_cast<float>(state.iterations() + 10) / 60.0f;
    const float ran = clockBefore - rb::TimeCountDown::Instance->secondsLeft();
    Game::Require(std::abs(ran - gameSeconds) < 0.5f, "the mission clock (it stopped counting)");
    Game::Require(driven > 20, "the jeep driving (it hardly moved)");
    Game::Require(reeledIn > 5 && paidOut > 5, "the winch reeling in and paying out");
    state.counters["driven_m"] = driven;
    state.counters["reeled_in_m"] = reeledIn;
    state.counters["paid_out_m"] = paidOut;
}

// The same scene with nothing going on: the jeep parked in free roam, winch stowed.
void ParkedFrame(benchmark::State& state) {
    Game game;
    EnterForest(game);
    game.Run("advance 1");
    RequirePickups(game);
    for (auto _ : state) game.session().Frame();
}

void EmptyFrame(benchmark::State& state) {
    rb::Engine engine;
    engine.RegisterScene("Empty", [](rb::Scene& s) { s.CreateObject("Root"); });
    engine.LoadScene(0);
    for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
}

}  // namespace

#define RB_PAIR(fn, name) BENCHMARK(fn)->Name(name)->Unit(benchmark::kMicrosecond)
#define RB_FRAME(fn, name) \
    RB_PAIR(fn, name)->Iterations(kFramesPerRun)->Repetitions(3)->ReportAggregatesOnly(true)
BENCHMARK_CAPTURE(LoadScene, splash, "Splash")
    ->Name("scene_load_Splash/ours")
    ->Unit(benchmark::kMillisecond);
RB_PAIR(LoadEmptyScene, "scene_load_Splash/baseline");
BENCHMARK_CAPTURE(LoadScene, menu, "Mainmenu")
    ->Name("scene_load_Mainmenu/ours")
    ->Unit(benchmark::kMillisecond);
RB_PAIR(LoadEmptyScene, "scene_load_Mainmenu/baseline");
BENCHMARK_CAPTURE(LoadScene, gameplay, "Gameplay")
    ->Name("scene_load_Gameplay/ours")
    ->Unit(benchmark::kMillisecond);
RB_PAIR(LoadEmptyScene, "scene_load_Gameplay/baseline");
// Full frame against the engine's own floor, then against the same scene at rest.
RB_FRAME(GameplayFrame, "gameplay_frame_full/ours");
RB_PAIR(EmptyFrame, "gameplay_frame_full/baseline");
RB_FRAME(GameplayFrame, "gameplay_frame_full_vs_parked/ours");
RB_FRAME(ParkedFrame, "gameplay_frame_full_vs_parked/baseline");
RB_BENCH_TIME_GOAL("scene_load_splash_under_200ms", "scene_load_Splash", 200e6);
RB_BENCH_TIME_GOAL("scene_load_mainmenu_under_200ms", "scene_load_Mainmenu", 200e6);
RB_BENCH_TIME_GOAL("scene_load_gameplay_under_200ms", "scene_load_Gameplay", 200e6);
RB_BENCH_TIME_GOAL("gameplay_frame_full_under_1ms", "gameplay_frame_full", 1e6);

RB_BENCH_MAIN()
