// Peak memory of a gameplay session: a minute of driving headless, against the same
// process before the game starts. Prints both and the growth.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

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
    std::printf("peak memory: %.1f MB before the game, %.1f MB after a minute of driving\n",
                before, after);
    rb::bench::PrintGoal("peak_memory_gameplay_session_headless", after, before, "MB", "200");
    return 0;
}
