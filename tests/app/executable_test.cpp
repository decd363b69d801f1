// The executable end to end: the console protocol over pipes, exit codes, and what
// survives a kill or a damaged settings file.

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>

#include "support/files.h"
#include "support/process.h"

namespace rb {
namespace {

using test::ChildProcess;
using test::RunToEnd;
using test::TempDir;

// Two runs given the same folder share their stored state, which is how the tests below imitate a
// restart. Extra options go after the standard ones.
std::vector<std::string> Game(const TempDir& dir, std::vector<std::string> extra = {}) {
    std::vector<std::string> argv = {RB_GAME_BINARY, "--headless", "--quiet", "--data-dir",
                                     dir.path().string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return argv;
}

TEST(ExecutableTest, SplashHandsOverToTheMenuBetween2_6And2_8Seconds) {
    TempDir dir;
    std::string out;
    // The splash waits 1.0 + 1.7 = 2.7 seconds, so it is still up at 2.6 and gone at 2.8.
    EXPECT_EQ(RunToEnd(Game(dir), "advance 2.6\nscene\nadvance 0.2\nscene\n", out), 0);
    EXPECT_EQ(out, "Splash\nMainmenu\n");
}

TEST(ExecutableTest, ErrorsGoOnAndSetTheExitCode) {
    TempDir dir;
    std::string out;
    // The comment and the blank line print nothing, and a bare "timescale" prints the current
    // value, 1. "quit" ends the run before "scene", so no scene name follows, and the two earlier
    // errors still make the exit status 2.
    EXPECT_EQ(RunToEnd(Game(dir), "nonsense\nframes x\n# comment\n\ntimescale\nquit\nscene\n", out),
              2);
    EXPECT_EQ(out,
              "error: unknown command 'nonsense' (try help)\n"
              "error: frames: N must be a whole number from 0 to 10000000\n1\n");
}

TEST(ExecutableTest, AnswersArriveAsSoonAsEachCommandRuns) {
    TempDir dir;
    ChildProcess game(Game(dir));
    std::string line;
    game.Send("scene");
    // Input is still open here, so an answer held back until exit would never reach this read.
    ASSERT_TRUE(game.ReadLine(line));
    EXPECT_EQ(line, "Splash");
    game.Send("setpref str Name a b");
    // A successful setpref prints nothing, so the next line read is this command's answer. The
    // space in "a b" shows that the value is the rest of the line, not one word.
    game.Send("pref str Name");
    ASSERT_TRUE(game.ReadLine(line));
    EXPECT_EQ(line, "a b");
    game.Send("quit");
    EXPECT_EQ(game.Wait(), 0);
}

TEST(ExecutableTest, ScriptFileAndHelp) {
    TempDir dir;
    {
        std::ofstream script(dir / "run.txt");
        script << "setpref int Coin 7\npref int Coin\n";
    }
    std::string out;
    // The script has no "quit": reaching its end finishes the run with status 0.
    EXPECT_EQ(RunToEnd(Game(dir, {"--script", (dir / "run.txt").string()}), "", out), 0);
    EXPECT_EQ(out, "7\n");
    EXPECT_EQ(RunToEnd({RB_GAME_BINARY, "--help"}, "", out), 0);
    EXPECT_NE(out.find("--data-dir"), std::string::npos);
    EXPECT_EQ(RunToEnd({RB_GAME_BINARY, "--no-such-flag"}, "", out), 2);
}

TEST(ExecutableTest, CoinsWrittenJustBeforeAKillAreThereOnTheNextRun) {
    TempDir dir;
    {
        ChildProcess game(Game(dir));
        game.Send("setpref int Coin 500");
        game.Send("scene");  // its answer proves the write has returned
        std::string line;
        ASSERT_TRUE(game.ReadLine(line));
        // SIGKILL cannot be caught, so no shutdown code gets a chance to save anything; the coins
        // must already be stored.
        game.Kill(SIGKILL);
        EXPECT_EQ(game.Wait(), 128 + SIGKILL);
    }
    std::string out;
    EXPECT_EQ(RunToEnd(Game(dir), "pref int Coin\n", out), 0);
    EXPECT_EQ(out, "500\n");
}

TEST(ExecutableTest, CorruptSettingsFileIsMovedAsideAndTheGameStarts) {
    TempDir dir;
    {
        std::ofstream db(dir / "settings.db", std::ios::binary);
        // The fixed seed gives the same 8192 junk bytes on every run.
        std::mt19937 rng(7);
        for (int i = 0; i < 8192; ++i) db.put(static_cast<char>(rng()));
    }
    std::string out;
    // The damage is reported as a log entry, not as a failed command, so the exit status stays 0.
    EXPECT_EQ(RunToEnd(Game(dir), "log\nadvance 2.8\nscene\nsetpref int Coin 9\n", out), 0);
    EXPECT_NE(out.find("[error]"), std::string::npos) << out;
    EXPECT_NE(out.find("Mainmenu\n"), std::string::npos) << out;
    // A second process reads the 9 back, which shows that the replacement store is really on disk
    // and not just held in memory.
    EXPECT_EQ(RunToEnd(Game(dir), "pref int Coin\n", out), 0);
    EXPECT_EQ(out, "9\n");
    bool movedAside = false;
    // Only the word "corrupt" in the name is required, so the rest of the name may change without
    // breaking the test.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().find("corrupt") != std::string::npos) movedAside = true;
    EXPECT_TRUE(movedAside);
}

}  // namespace
}  // namespace rb

namespace rb {
namespace {

TEST(ExecutableTest, SaveToolWritesAndShowsACarRecord) {
    test::TempDir dir;
    const std::string file = (dir / "Jeep_01.save").string();
    std::string out;
    // The record arrives on standard input. Its repeated 2 must come back as written: the tool
    // does not merge duplicates in the list.
    EXPECT_EQ(test::RunToEnd({RB_GAME_BINARY, "save", "write", file},
                             R"({"selectedHoods":2,"unlockedHoods":[2,2]})", out),
              0);
    EXPECT_EQ(test::RunToEnd({RB_GAME_BINARY, "save", "show", file}, "", out), 0);
    EXPECT_NE(out.find(R"("selectedHoods":2)"), std::string::npos) << out;
    EXPECT_NE(out.find(R"("unlockedHoods":[2,2])"), std::string::npos) << out;
    EXPECT_EQ(
        test::RunToEnd({RB_GAME_BINARY, "save", "show", (dir / "none.save").string()}, "", out), 2);
}

TEST(ExecutableTest, EveryFailureExitsWithStatus2) {
    test::TempDir dir;
    {
        std::ofstream text(dir / "notes.save");
        text << "not a save\n";
    }
    const std::string data = dir.path().string();
    const std::string bin = RB_GAME_BINARY;
    struct Case {
        const char* what;
        std::vector<std::string> argv;
        std::string input;
    };
    // Covers the option parser, the console and the save tool. Each case should fail for one
    // reason only: "{}" is a valid record, for example, so its write can fail only because the
    // folder is missing.
    const Case kCases[] = {
        {"an unknown option", {bin, "--bogus"}, ""},
        {"a bad option value", {bin, "--headless", "--seed", "-1"}, ""},
        {"a script that is not there",
         {bin, "--headless", "--quiet", "--data-dir", data, "--script", data + "/none.txt"},
         ""},
        {"a failed command", {bin, "--headless", "--quiet", "--data-dir", data}, "frames x\n"},
        {"a line over 64 KiB",
         {bin, "--headless", "--quiet", "--data-dir", data},
         std::string(70'000, 'x') + "\n"},
        {"save with wrong words", {bin, "save", "dump"}, ""},
        {"save show of a missing file", {bin, "save", "show", data + "/none.save"}, ""},
        {"save show of a file that is not a save", {bin, "save", "show", data + "/notes.save"}, ""},
        {"save write of text that is not JSON", {bin, "save", "write", data + "/a.save"}, "mud"},
        {"save write of JSON that is no record",
         {bin, "save", "write", data + "/a.save"},
         R"({"selectedHoods":"two"})"},
        {"save write into a missing folder", {bin, "save", "write", data + "/no/a.save"}, "{}"},
    };
    for (const Case& c : kCases) {
        std::string out;
        EXPECT_EQ(test::RunToEnd(c.argv, c.input, out), 2) << c.what;
        // Matters for the 70,000-byte line, the one input here that contains a run of x.
        EXPECT_EQ(out.find("xxx"), std::string::npos) << c.what << ": the line is not echoed";
    }
    std::string out;
    // The same path that refused bad text above accepts an empty object, so those refusals came
    // from the content and not from the path.
    EXPECT_EQ(test::RunToEnd({bin, "save", "write", data + "/a.save"}, "{}", out), 0);
    // 70,000 bytes exceed the 65,536 limit, so the line is refused, yet "scene" is still answered;
    // the status remembers the error.
    EXPECT_EQ(test::RunToEnd({bin, "--headless", "--quiet", "--data-dir", data},
                             std::string(70'000, 'x') + "\nscene\n", out),
              2);
    EXPECT_EQ(out, "error: line longer than 65536 bytes; not run\nSplash\n")
        << "and the run goes on";
}

}  // namespace
}  // namespace rb
