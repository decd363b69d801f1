#pragma once
// A whole game session in a fresh data folder, driven through the same console the
// executable reads, so tests talk to the game the way a player's buttons do.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/commands/commands.h"
#include "app/console/console.h"
#include "app/session/game_session.h"
#include "platform/core/log.h"
#include "support/files.h"

namespace rb::test {

class GameFixture : public ::testing::Test {
  protected:
    TempDir dataDir;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<Console> console;

    SessionOptions Options() {
        SessionOptions o;
        o.dataDir = dataDir.path();
        o.logToStderr = false;
        return o;
    }
    void StartGame() { StartGame(Options()); }
    void StartGame(const SessionOptions& options) {
        console.reset();
        session.reset();
        Log::ClearCaptured();
        session = std::make_unique<GameSession>(options);
        console = std::make_unique<Console>();
        RegisterCoreCommands(*console, *session);
        RegisterAdsCommands(*console, *session);
        RegisterInputCommands(*console, *session);
        RegisterVehicleCommands(*console, *session);
        RegisterControlsCommands(*console, *session);
        session->Start();
    }
    void TearDown() override {
        console.reset();
        session.reset();
    }
    // A fresh game through the splash, two frames into the garage.
    void ToGarage() {
        StartGame();
        Do("advance 2.8");
        ASSERT_EQ(Cmd("scene"), "Mainmenu");
        Do("frames 2");
    }
    // Runs one console line and returns its answer, lines joined by '\n'.
    std::string Cmd(const std::string& line) {
        ConsoleReply reply = console->Run(line);
        std::string out;
        for (const std::string& l : reply.lines()) out += (out.empty() ? "" : "\n") + l;
        return out;
    }
    // Runs a line that must succeed and print nothing.
    void Do(const std::string& line) { EXPECT_EQ(Cmd(line), "") << line; }
    // A key pressed for one frame and let go, as a player taps it ("enter", "left").
    void PressKey(const std::string& name) {
        Do("key " + name + " down");
        Do("frames 1");
        Do("key " + name + " up");
        Do("frames 1");
    }
    // A fresh game straight into the gameplay scene of environment `mode` ("MODE"),
    // with the steering scheme `scheme` ("GassBtn") when it is 0 or more, two frames in.
    void EnterGameplay(int mode, int scheme = -1) {
        StartGame();
        Do("setpref int MODE " + std::to_string(mode));
        if (scheme >= 0) Do("setpref int GassBtn " + std::to_string(scheme));
        session->engine().LoadScene("Gameplay");
        Do("frames 2");
        ASSERT_EQ(Cmd("scene"), "Gameplay");
    }
};

}  // namespace rb::test
