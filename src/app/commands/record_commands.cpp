// `best KIND ENV LEVEL`: the stored personal best of a level, so tests and bots can
// read what a run kept without going through the panels.

#include "app/commands/record_commands.h"

#include "app/console/console.h"
#include "gameplay/missions/ghost_player.h"
#include "gameplay/missions/personal_best.h"
#include "platform/core/log.h"

namespace rb {

// LEVEL counts from 1 on the console and from 0 in the store, so `best time 2 5` asks for
// BestTimeMs(RunKind::TimeTrial, 2, 4). A missing best or ghost answers "none" as a plain line,
// not an error, so it does not add to the console's error count.
void RegisterRecordCommands(Console& console) {
    console.Register("best",
                     "best KIND ENV LEVEL  stored best in ms or none (KIND checkpoint|time, ENV "
                     "0-3, LEVEL from 1)",
                     [](const ConsoleCommand& c, ConsoleReply& r) {
                         if (!ExpectArgs(c, r, 3, 3, "best KIND ENV LEVEL")) return;
                         // Left unset here because each path that gets past the chain below has
                         // assigned it; a new KIND needs its own branch.
                         RunKind kind;
                         if (c.args[0] == "checkpoint")
                             kind = RunKind::Checkpoint;
                         else if (c.args[0] == "time")
                             kind = RunKind::TimeTrial;
                         else
                             return r.Error("best: KIND must be checkpoint or time");
                         int env = 0, level = 0;
                         if (!ParseInt(c.args[1], env) || env < 0 || env > 3)
                             return r.Error("best: ENV must be 0, 1, 2 or 3");
                         // The lower bound keeps level - 1 from going negative.
                         if (!ParseInt(c.args[2], level) || level < 1)
                             return r.Error("best: LEVEL must be a whole number from 1");
                         const int ms = BestTimeMs(kind, env, level - 1);
                         // kNoBest is a marker rather than a time, so it must be caught before the
                         // number is printed.
                         r.Line(ms == kNoBest ? "none" : std::to_string(ms));
                     });
    console.Register("ghost", "ghost             the running mission's ghost: FRAMES CAR, or none",
                     [](const ConsoleCommand& c, ConsoleReply& r) {
                         if (!ExpectArgs(c, r, 0, 0, "ghost")) return;
                         const GhostPlayer* player = GhostPlayer::Running();
                         if (!player) return r.Line("none");
                         // Prints the sample count first, then the car.
                         r.Line(Cat(player->ghost().samples.size(), " ", player->ghost().car));
                     });
}

}  // namespace rb
