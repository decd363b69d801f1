// Peak memory of a gameplay session: a minute of driving headless, against the same
// process before the game starts. Prints both and the growth. Then the peak of the
// game itself taking a screenshot of the forest (software OpenGL, 1280x720, the
// quality this machine gets), against the same script run headless.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/commands/commands.h"
#include "app/console/console.h"
#include "app/session/game_session.h"
#include "ratio_reporter.h"

namespace {
double PeakMB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}
// The peak resident memory of one run of the game binary, in megabytes; 0 when it
// fails.
double ChildPeakMB(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage u{};
    if (pid < 0 || wait4(pid, &status, 0, &u) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_memory: %s failed\n", args[0].c_str());
        return 0;
    }
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void ScreenshotGoal() {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rb-bench-shot-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string script = (dir / "forest.txt").string();
    std::ofstream(script) << "advance 2.8\nclick StartBtn\nclick ModeSelection/Forest\nadvance 2\n";
    const std::string game = RB_GAME_BINARY;
    const double headless = ChildPeakMB({game, "--headless", "--quiet", "--data-dir",
                                         (dir / "headless").string(), "--script", script});
    const double shot =
        ChildPeakMB({game, "--quiet", "--data-dir", (dir / "shot").string(), "--script", script,
                     "--screenshot", (dir / "forest.png").string(), "--after", "0.5"});
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    if (headless <= 0 || shot <= 0)
        return rb::bench::PrintGoalNotRun("peak_memory_rendered_forest",
                                          "the game binary's screenshot run failed");
    std::printf("peak memory: %.1f MB taking a forest screenshot, %.1f MB running it headless\n",
                shot, headless);
    rb::bench::PrintGoal("peak_memory_rendered_forest", shot, headless, "MB", "150");
}

}  // namespace

int main() {
    const double before = PeakMB();
    rb::SessionOptions o;
    o.dataDir =
        std::filesystem::temp_directory_path() / ("rb-bench-mem-" + std::to_string(getpid()));
    o.logToStderr = false;
    {
        rb::GameSession session(o);
        rb::Console console;
        rb::RegisterCoreCommands(console, session);
        rb::RegisterVehicleCommands(console, session);
        session.Start();
        for (const char* line :
             {"setpref int MODE 0", "advance 2.8", "click StartBtn", "click ModeSelection/Forest",
              "advance 2", "drive 1 0.3", "advance 60"})
            console.Run(line);
    }
    std::error_code ignored;
    std::filesystem::remove_all(*o.dataDir, ignored);
    const double after = PeakMB();
    std::printf("peak memory: %.1f MB before the game, %.1f MB after a minute of driving\n", before,
                after);
    rb::bench::PrintGoal("peak_memory_gameplay_session_headless", after, before, "MB", "200");
    ScreenshotGoal();
    return 0;
}
