/*
 * Runs a game session on a temporary folder and steers it by console lines, with scene objects
 * looked up by path. The commands are registered against the session before it starts, and a
 * failed line ends in Fail, which aborts the process. The process id in the folder name keeps
 * benchmarks running side by side apart.
 */
#include "bench_game.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/commands/commands.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace rb::bench {

BenchGame::BenchGame(const std::string& name) : name_(name) {
    SessionOptions o;
    o.dataDir = std::filesystem::temp_directory_path() /
                ("rb-bench-" + name + "-" + std::to_string(getpid()));
    o.logToStderr = false;
    o.logToFile = false;
    dir_ = *o.dataDir;
    std::filesystem::remove_all(dir_);
    session_ = std::make_unique<GameSession>(o);
    RegisterCoreCommands(console_, *session_);
    RegisterInputCommands(console_, *session_);
    RegisterVehicleCommands(console_, *session_);
    RegisterControlsCommands(console_, *session_);
    session_->Start();
}

BenchGame::~BenchGame() {
    // The session goes before its folder, so it cannot be using files while they are deleted. The
    // error code overload keeps a failed delete from throwing out of the destructor.
    session_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::string BenchGame::Run(const std::string& line) {
    const ConsoleReply reply = console_.Run(line);
    std::string out;
    for (const std::string& l : reply.lines()) out += (out.empty() ? "" : "\n") + l;
    if (reply.failed()) Fail("`" + line + "` failed: " + out);
    return out;
}

GameObject* BenchGame::Find(const std::string& path) {
    Scene* scene = session_->engine().activeScene();
    return scene ? scene->Find(path) : nullptr;
}

bool BenchGame::Active(const std::string& path) {
    const GameObject* o = Find(path);
    return o && o->activeInHierarchy();
}

void BenchGame::Fail(const std::string& why) const {
    std::fprintf(stderr, "bench_%s: setup: %s\n", name_.c_str(), why.c_str());
    std::abort();
}

}  // namespace rb::bench
