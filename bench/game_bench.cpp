// The whole game headless: scene loads of the three scenes against an empty scene,
// and a gameplay frame with the jeep driving against an empty frame, in the same run.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/commands/commands.h"
#include "app/console/console.h"
#include "app/session/game_session.h"
#include "ratio_reporter.h"

namespace {

rb::SessionOptions Options() {
    rb::SessionOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / ("rb-bench-game-" + std::to_string(getpid()));
    o.logToStderr = false;
    o.logToFile = false;
    return o;
}

struct Game {
    rb::GameSession session{Options()};
    rb::Console console;
    Game() {
        rb::RegisterCoreCommands(console, session);
        rb::RegisterVehicleCommands(console, session);
        session.Start();
    }
    void Run(const std::string& line) { console.Run(line); }
};

void LoadScene(benchmark::State& state, const char* name) {
    Game game;
    game.Run("setpref int MODE 0");
    for (auto _ : state) {
        game.session.engine().LoadScene(name);
        game.session.Frame();  // first-frame hooks belong to the load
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

void GameplayFrame(benchmark::State& state) {
    Game game;
    game.Run("setpref int MODE 0");
    game.session.engine().LoadScene("Gameplay");
    game.Run("frames 60");
    game.Run("drive 1 0.2");
    for (auto _ : state) game.session.Frame();
}

void EmptyFrame(benchmark::State& state) {
    rb::Engine engine;
    engine.RegisterScene("Empty", [](rb::Scene& s) { s.CreateObject("Root"); });
    engine.LoadScene(0);
    for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
}

}  // namespace

#define RB_PAIR(fn, name) BENCHMARK(fn)->Name(name)->Unit(benchmark::kMicrosecond)
BENCHMARK_CAPTURE(LoadScene, splash, "Splash")->Name("scene_load_Splash/ours")->Unit(benchmark::kMillisecond);
RB_PAIR(LoadEmptyScene, "scene_load_Splash/baseline");
BENCHMARK_CAPTURE(LoadScene, menu, "Mainmenu")->Name("scene_load_Mainmenu/ours")->Unit(benchmark::kMillisecond);
RB_PAIR(LoadEmptyScene, "scene_load_Mainmenu/baseline");
BENCHMARK_CAPTURE(LoadScene, gameplay, "Gameplay")->Name("scene_load_Gameplay/ours")->Unit(benchmark::kMillisecond);
RB_PAIR(LoadEmptyScene, "scene_load_Gameplay/baseline");
RB_PAIR(GameplayFrame, "gameplay_frame_jeep_driving/ours");
RB_PAIR(EmptyFrame, "gameplay_frame_jeep_driving/baseline");

RB_BENCH_MAIN()
