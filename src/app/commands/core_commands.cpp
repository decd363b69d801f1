/*
 * Registers the core commands: time, scene and stored values here, saves and records through their
 * own functions. A handler checks its arguments first, then acts and answers through the reply, so
 * bad input is turned down before the game is touched. Those that need the game hold a reference
 * to the session, and quit holds the console, so both must outlive the commands. Stored values and
 * the log are reached through static calls.
 */
#include <cstdio>

#include "app/commands/commands.h"
#include "app/commands/object_lookup.h"
#include "app/commands/record_commands.h"
#include "app/commands/save_commands.h"
#include "app/console/console.h"
#include "app/session/game_session.h"
#include "platform/core/bindings.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

namespace rb {

namespace {

// %g keeps up to six significant digits and drops trailing zeros, so 1.0 prints as "1" and 0.5 as
// "0.5"; the longest result fits well within 32 characters.
std::string FormatFloat(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

void RegisterTimeCommands(Console& console, GameSession& session) {
    console.Register("frames", "frames N          run N frames of 1/60 s",
                     [&session](const ConsoleCommand& c, ConsoleReply& r) {
                         int n = 0;
                         if (!ExpectArgs(c, r, 1, 1, "frames N")) return;
                         // Both ends are allowed: 0 runs nothing, and 10,000,000 frames of 1/60 s
                         // are about 46 hours of game time. The parse comes first, so n is
                         // compared only once it holds the typed number.
                         if (!ParseInt(c.args[0], n) || n < 0 || n > 10'000'000)
                             return r.Error("frames: N must be a whole number from 0 to 10000000");
                         // The frames run inside the handler, so by the time it returns they are
                         // done and the next command sees their outcome.
                         for (int i = 0; i < n; ++i) session.Frame();
                     });
    console.Register("advance", "advance SECONDS   run 1/60 s frames until SECONDS of real time",
                     [&session](const ConsoleCommand& c, ConsoleReply& r) {
                         double s = 0;
                         if (!ExpectArgs(c, r, 1, 1, "advance SECONDS")) return;
                         // Fractions are allowed here, unlike in frames. The upper limit of
                         // 100,000 s comes to about six million frames of 1/60 s.
                         if (!ParseDouble(c.args[0], s) || s < 0 || s > 100'000)
                             return r.Error("advance: SECONDS must be a number from 0 to 100000");
                         session.Advance(s);
                     });
    console.Register("timescale", "timescale         print the global time scale",
                     [&session](const ConsoleCommand& c, ConsoleReply& r) {
                         if (!ExpectArgs(c, r, 0, 0, "timescale")) return;
                         r.Line(FormatFloat(session.engine().time().timeScale));
                     });
    console.Register("quit", "quit              end the run",
                     [&console](const ConsoleCommand& c, ConsoleReply& r) {
                         if (!ExpectArgs(c, r, 0, 0, "quit")) return;
                         console.RequestQuit();
                     });
}

void RegisterSceneCommands(Console& console, GameSession& session) {
    console.Register("scene", "scene             print the active scene's name",
                     [&session](const ConsoleCommand& c, ConsoleReply& r) {
                         if (!ExpectArgs(c, r, 0, 0, "scene")) return;
                         Scene* s = session.engine().activeScene();
                         // With no active scene the reply is an empty line rather than an error,
                         // so the caller gets one line either way.
                         r.Line(s ? s->name() : "");
                     });
    console.Register("click", "click NAME        click the UI button NAME (or Parent/Child)",
                     [&session](const ConsoleCommand& c, ConsoleReply& r) {
                         if (!ExpectArgs(c, r, 1, 1, "click NAME")) return;
                         GameObject* o = FindUniqueObject(session.engine(), c.args[0], r);
                         // FindUniqueObject has already put the reason in the reply, so a second
                         // error here would only repeat it.
                         if (!o) return;
                         // The lookup can return an inactive object, so this is checked before the
                         // click is sent.
                         if (!o->activeInHierarchy()) return r.Error(c.args[0] + " is inactive");
                         ui::UiResult result = session.events().Click(*o);
                         // The click itself can still be refused; the result then tests false and
                         // carries the reason.
                         if (!result) r.Error(c.args[0] + ": " + result.error);
                     });
    console.Register("active",
                     "active NAME       1 if the object is active in the hierarchy, else 0",
                     [&session](const ConsoleCommand& c, ConsoleReply& r) {
                         if (!ExpectArgs(c, r, 1, 1, "active NAME")) return;
                         // An inactive object is a proper answer, "0"; only a name that matches
                         // nothing or several objects is an error, and the lookup reports that.
                         if (GameObject* o = FindUniqueObject(session.engine(), c.args[0], r))
                             r.Line(o->activeInHierarchy() ? "1" : "0");
                     });
    console.Register("text", "text NAME         print the text of the label NAME",
                     [&session](const ConsoleCommand& c, ConsoleReply& r) {
                         if (!ExpectArgs(c, r, 1, 1, "text NAME")) return;
                         GameObject* o = FindUniqueObject(session.engine(), c.args[0], r);
                         if (!o) return;
                         auto* label = o->GetComponent<ui::Text>();
                         // As a missing label is an error, an empty line in reply means that the
                         // label is there and its text is empty.
                         if (!label) return r.Error(c.args[0] + " has no text label");
                         r.Line(label->text);
                     });
    console.Register(
        "call", "call Class.Operation [INT]  run a button operation on the class's instance",
        [&session](const ConsoleCommand& c, ConsoleReply& r) {
            // One or two arguments pass here, because the exact number depends on the operation,
            // which is not known until it is found.
            if (!ExpectArgs(c, r, 1, 2, "call Class.Operation [INT]")) return;
            const BindableOperation* op = Bindings::Find(c.args[0]);
            if (!op) return r.Error("no operation " + c.args[0]);
            int arg = 0;
            // The name counts as an argument, so an operation with a number needs two and one
            // without needs exactly one. These checks must stay ahead of the parse, which reads
            // args[1].
            if (op->takesInt && c.args.size() != 2)
                return r.Error(c.args[0] + " takes one whole-number argument");
            if (!op->takesInt && c.args.size() != 1)
                return r.Error(c.args[0] + " takes no argument");
            if (op->takesInt && !ParseInt(c.args[1], arg))
                return r.Error("not a whole number: " + c.args[1]);
            std::string error;
            // The target is looked for with both scenes at hand, the active one and the persistent
            // one; when there is none, the error text says why.
            Behaviour* target = Bindings::ResolveTarget(*op, session.engine().activeScene(),
                                                        &session.engine().persistentScene(), error);
            if (!target) return r.Error(error);
            // For an operation that takes no number, arg is still the 0 it began with.
            op->invoke(*target, arg);
        });
}

// Takes no session, as these handlers work only through Prefs and Log.
void RegisterPrefCommands(Console& console) {
    console.Register("pref", "pref int|str KEY  print a stored value",
                     [](const ConsoleCommand& c, ConsoleReply& r) {
                         if (!ExpectArgs(c, r, 2, 2, "pref int|str KEY")) return;
                         if (c.args[0] == "int")
                             r.Line(std::to_string(Prefs::GetInt(c.args[1])));
                         else if (c.args[0] == "str")
                             r.Line(Prefs::GetString(c.args[1]));
                         else
                             r.Error("pref: the type must be int or str");
                     });
    console.Register("setpref", "setpref int|str KEY VALUE  store a value",
                     [](const ConsoleCommand& c, ConsoleReply& r) {
                         // Only a minimum is checked here, because a string value may be several
                         // words: "setpref str Title a b c" has five arguments, and Rest(2) takes
                         // everything from the third on.
                         if (c.args.size() < 3) return r.Error("usage: setpref int|str KEY VALUE");
                         if (c.args[0] == "int") {
                             int v = 0;
                             // A number must be a single word, so "setpref int Coin 5 6" is
                             // refused, with "5 6" in the message, and nothing is stored.
                             if (c.args.size() != 3 || !ParseInt(c.args[2], v))
                                 return r.Error("setpref: not a 32-bit whole number: " + c.Rest(2));
                             Prefs::SetInt(c.args[1], v);
                         } else if (c.args[0] == "str") {
                             Prefs::SetString(c.args[1], c.Rest(2));
                         } else {
                             r.Error("setpref: the type must be int or str");
                         }
                     });
    console.Register("log", "log               the log lines since the last `log`, then '.'",
                     [](const ConsoleCommand& c, ConsoleReply& r) {
                         if (!ExpectArgs(c, r, 0, 0, "log")) return;
                         // Taking the lines also removes them, so the next log starts after these.
                         for (const LogLine& line : Log::TakeCaptured())
                             r.Line(FormatLogLine(line));
                         // The closing dot tells a reader that the list is over; when nothing was
                         // logged, it is the whole reply.
                         r.Line(".");
                     });
}

}  // namespace

void RegisterCoreCommands(Console& console, GameSession& session) {
    RegisterTimeCommands(console, session);
    RegisterSceneCommands(console, session);
    RegisterPrefCommands(console);
    RegisterSaveCommands(console);
    RegisterRecordCommands(console);
}

}  // namespace rb
