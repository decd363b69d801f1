#pragma once
// A whole game session for a benchmark, in a fresh data folder of its own (no finished
// levels, full coins and counters) that goes with it, driven through the console as a
// player's buttons would. Setting up stops the binary at the first line that fails, so
// a figure never measures less than it claims.

#include <filesystem>
#include <memory>
#include <string>

#include "app/console/console.h"
#include "app/session/game_session.h"

namespace rb {
class GameObject;
}

namespace rb::bench {

class BenchGame {
  public:
    // `name` names the data folder and the failure messages ("game" for bench_game).
    explicit BenchGame(const std::string& name);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    GameSession& session() { return *session_; }
    const std::filesystem::path& dir() const { return dir_; }

    // Runs one console line and returns its answer, lines joined by '\n'.
    std::string Run(const std::string& line);
    // An object of the active scene by path, or null.
    GameObject* Find(const std::string& path);
    bool Active(const std::string& path);
    [[noreturn]] void Fail(const std::string& why) const;

  private:
    std::string name_;
    std::filesystem::path dir_;
    std::unique_ptr<GameSession> session_;
    Console console_;
};

}  // namespace rb::bench
