// Console commands that read the gameplay camera and the winch.

#include <cstdio>
#include <string>

#include "app/commands/commands.h"
#include "app/console/console.h"
#include "app/console/console_parser.h"
#include "app/session/game_session.h"
#include "controls/camera/camera_controller.h"
#include "controls/hud/compass.h"
#include "controls/winch/winch.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/pressables.h"
#include "platform/ui/raycast.h"
#include "platform/ui/screen.h"

namespace rb {

// The hud and compass handlers hold the session by reference, so it must outlive them; camera and
// winch capture nothing and find their object through its class's Instance at each call.
void RegisterControlsCommands(Console& console, GameSession& session) {
    console.Register("hud",
                     "hud               every control a touch can press now: NAME X Y W H "
                     "(screen pixels from the top left)",
                     [&session](const ConsoleCommand& c, ConsoleReply& r) {
                         // The two numbers are the fewest and the most arguments allowed; a false
                         // result ends the command before anything is looked up.
                         if (!ExpectArgs(c, r, 0, 0, "hud")) return;
                         const Vec2 screen = ui::Screen::size();
                         for (const ui::Pressable& p :
                              ui::VisiblePressables(ui::UiScenes(session.engine()), screen)) {
                             char line[64];
                             // Rectangles are measured from the bottom of the screen and the reply
                             // from the top, so Y is the height less the top edge: on a 1080 pixel
                             // screen, a control at y 100 and 50 high has yMax 150 and prints 930.
                             std::snprintf(line, sizeof line, " %.0f %.0f %.0f %.0f", p.rect.x,
                                           screen.y - p.rect.yMax(), p.rect.width, p.rect.height);
                             // The path is joined on as a string, outside the fixed buffer, so a
                             // long one is not cut short.
                             r.Line(p.object->Path() + line);
                         }
                     });
    console.Register("camera", "camera            the gameplay camera's mode and x y z position",
                     [](const ConsoleCommand& c, ConsoleReply& r) {
                         if (!ExpectArgs(c, r, 0, 0, "camera")) return;
                         // Fetched anew at each call, since there may be no camera; that gives an
                         // error rather than a made-up position.
                         const CameraController* camera = CameraController::Instance.get();
                         if (!camera) return r.Error("no gameplay camera");
                         const Vec3 p = camera->transform().position();
                         char line[160];
                         // The std::string gives %s the terminated text it needs and lives until
                         // the call is over.
                         std::snprintf(line, sizeof line, "%s %.2f %.2f %.2f",
                                       std::string(camera->ViewName()).c_str(), p.x, p.y, p.z);
                         r.Line(line);
                     });
    console.Register(
        "compass", "compass           the compass strip's marks: KIND BEARING RELATIVE METRES",
        [&session](const ConsoleCommand& c, ConsoleReply& r) {
            if (!ExpectArgs(c, r, 0, 0, "compass")) return;
            // Stays null both when there is no active scene and when the scene has no compass, so
            // both cases end in the same error. With several, the first one found is used.
            Compass* compass = nullptr;
            if (Scene* s = session.engine().activeScene())
                if (auto all = s->FindComponents<Compass>(false); !all.empty())
                    compass = all.front();
            if (!compass) return r.Error("no compass");
            // One line for each mark; a compass without marks prints nothing and is no error.
            for (const Compass::Mark& m : compass->marks()) {
                char line[96];
                std::snprintf(line, sizeof line, "%s %.1f %.1f %.1f", Compass::KindName(m.kind),
                              m.bearing, m.relative, m.distance);
                r.Line(line);
            }
        });
    console.Register("winch",
                     "winch             armed placed distance of the winch (1/0 1/0 metres)",
                     [](const ConsoleCommand& c, ConsoleReply& r) {
                         if (!ExpectArgs(c, r, 0, 0, "winch")) return;
                         const Winch* winch = Winch::Instance();
                         if (!winch) return r.Error("no winch");
                         char line[64];
                         // The distance is asked for only once the anchor is placed; until then it
                         // prints as 0.00, so an armed winch with no anchor reads "1 0 0.00". The
                         // flag before it tells this from a real distance of nought.
                         std::snprintf(line, sizeof line, "%d %d %.2f", winch->isActive ? 1 : 0,
                                       winch->isPlaced ? 1 : 0,
                                       winch->isPlaced ? winch->AnchorDistance() : 0.0f);
                         r.Line(line);
                     });
}

}  // namespace rb
