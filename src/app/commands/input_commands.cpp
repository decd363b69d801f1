// Console commands that play the player's fingers and keys. They inject into the same
// queue as the window's SDL events, so the game cannot tell them from a real press.

#include <cstdio>

#include "app/commands/commands.h"
#include "app/console/console.h"
#include "app/session/game_session.h"
#include "platform/input/input.h"
#include "platform/input/key_bindings.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/screen.h"

namespace rb {

// key and touch only put input in the queue, so a script has to run frames before it can see what
// they did; focus and axis read the present state and change nothing.
void RegisterInputCommands(Console& console, GameSession& session) {
    console.Register(
        "key", "key NAME down|up  press or release a key from the next frame (e.g. key w down)",
        [&session](const ConsoleCommand& c, ConsoleReply& r) {
            if (!ExpectArgs(c, r, 2, 2, "key NAME down|up")) return;
            const std::optional<Key> key = KeyFromName(c.args[0]);
            if (!key)
                return r.Error("key: no key '" + c.args[0] + "' (keys: " + KeyTokenList() + ")");
            // Both words are checked because the call below takes anything other than "down" as a
            // release.
            if (c.args[1] != "down" && c.args[1] != "up")
                return r.Error("key: say down or up, not '" + c.args[1] + "'");
            // Sends one change only: a full press takes two commands, down and then up, with
            // frames between them.
            session.input().InjectKey(*key, c.args[1] == "down");
        });
    console.Register(
        "touch",
        "touch X Y         a finger on screen pixel X, Y (from the bottom left): down in the "
        "next frame, up in the one after",
        [&session](const ConsoleCommand& c, ConsoleReply& r) {
            if (!ExpectArgs(c, r, 2, 2, "touch X Y")) return;
            float x = 0, y = 0;
            // Read at each command, so the limits follow the current screen size.
            const Vec2 screen = ui::Screen::size();
            // The parse is given the range from 0 to the screen size, and the further tests shut
            // out the size itself: on a screen 1920 wide, 1919.5 is taken and 1920 is not.
            if (!ParseFloatIn(c.args[0], 0, screen.x, x) ||
                !ParseFloatIn(c.args[1], 0, screen.y, y) || x >= screen.x || y >= screen.y) {
                char range[64];
                std::snprintf(range, sizeof range, "%gx%g", screen.x, screen.y);
                return r.Error("touch: X and Y must be pixels on the " + std::string(range) +
                               " screen");
            }
            session.input().InjectTap({x, y});
        });
    console.Register("focus", "focus             the path of the widget the keys work now, or none",
                     [&session](const ConsoleCommand& c, ConsoleReply& r) {
                         if (!ExpectArgs(c, r, 0, 0, "focus")) return;
                         const ui::Selectable* focused = session.navigator().Focused();
                         // Having nothing in focus is an ordinary answer, "none", not an error.
                         r.Line(focused ? focused->gameObject().Path() : "none");
                     });
    console.Register("axis", "axis NAME         print an input axis, e.g. axis Horizontal",
                     [](const ConsoleCommand& c, ConsoleReply& r) {
                         // Up to three words are taken because an axis name may contain spaces;
                         // Rest(0) gives them back as one name.
                         if (!ExpectArgs(c, r, 1, 3, "axis NAME")) return;
                         // Looked up first, so that an unknown name gives an error instead of a
                         // number.
                         if (!FindAxisBinding(c.Rest(0)))
                             return r.Error("axis: no axis '" + c.Rest(0) + "'");
                         char buf[32];
                         std::snprintf(buf, sizeof buf, "%g", Input::GetAxis(c.Rest(0)));
                         r.Line(buf);
                     });
}

}  // namespace rb
