#pragma once
// The game with a window: the SDL window and its OpenGL context, the session, the
// scene renderer and the UI over it, input from the window's events, a frame per
// screen refresh (vsync) with the real frame time. With a screenshot file it renders
// offscreen instead, runs the script and the extra seconds at 1/60 s per frame, draws
// one frame, writes it as a PNG and ends.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/session/game_session.h"

namespace rb {

class Console;

struct WindowedOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool gles = false;                  // an OpenGL ES 3.0 context, as on phones
    std::optional<std::string> script;  // console commands run before the first frame
    std::optional<std::filesystem::path> screenshot;
    double after = 0;  // seconds to run after the script, before the screenshot
};

using RegisterCommandsFn = std::function<void(Console&, GameSession&)>;

// The exit status: 0; 2 for every failure (no window could be opened, a script
// command failed, OpenGL reported errors), with a line on stderr or the log saying why.
int RunWindowed(const SessionOptions& session, const WindowedOptions& options,
                const RegisterCommandsFn& registerCommands);

}  // namespace rb
