#include "app/windowed/windowed_run.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/console/console.h"
#include "platform/core/log.h"
#include "platform/render/display.h"
#include "platform/render/gl/gl_backend.h"
#include "platform/render/gl/gl_device.h"
#include "platform/render/gl/gl_ui_backend.h"
#include "platform/render/gl/screenshot.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_draw/font_atlas.h"
#include "platform/render/ui_draw/ui_overlay.h"
#include "platform/window/window.h"

namespace rb {

namespace {

// Everything that draws, made once the context is current and gone before it.
struct Graphics {
    gl::Device device;
    ui::FontAtlas atlas;
    Renderer renderer;
    ui::UiOverlay overlay;

    explicit Graphics(Engine& engine)
        : renderer(engine, std::make_unique<gl::GlBackend>(device)),
          overlay(engine, atlas, std::make_unique<gl::GlUiBackend>(device)) {}
    void SetEnabled(bool on) {
        renderer.enabled = on;
        overlay.enabled = on;
    }
};

// Runs the script's commands; returns how many failed, or -1 when it cannot be read.
int RunScript(const std::string& path, GameSession& session, const RegisterCommandsFn& reg) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "ridgeback: cannot read script %s\n", path.c_str());
        return -1;
    }
    Console console;
    reg(console, session);
    std::string line;
    while (!console.quitRequested() && ReadConsoleLine(in, line)) console.Execute(line, std::cout);
    return static_cast<int>(console.errorCount());
}

std::unique_ptr<Window> OpenWindow(const WindowOptions& options, bool screenshot) {
    std::string error;
    if (screenshot && !std::getenv("SDL_VIDEODRIVER")) {
        // Screenshots need no screen: SDL's offscreen driver gives a real OpenGL context
        // through EGL. Where that is missing, try whatever display there is (Xvfb).
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (auto w = Window::Open(options, error)) return w;
        Log::Warning(Cat("offscreen OpenGL failed (", error, "); trying the display"));
        unsetenv("SDL_VIDEODRIVER");
    }
    auto w = Window::Open(options, error);
    if (!w) std::fprintf(stderr, "ridgeback: %s\n", error.c_str());
    return w;
}

int TakeScreenshot(GameSession& session, std::unique_ptr<Graphics>& drawing, Window& window,
                   const WindowedOptions& options, const RegisterCommandsFn& reg) {
    Graphics& graphics = *drawing;
    // Only the picture's frame is drawn; the ones before it only run the game.
    graphics.SetEnabled(false);
    int failures = 0;
    if (options.script) {
        failures = RunScript(*options.script, session, reg);
        if (failures < 0) return 2;
    }
    session.Advance(options.after);
    graphics.SetEnabled(true);
    window.PumpEvents();
    session.Frame();
    graphics.device.Check("drawing the screenshot");
    const int sceneCalls = graphics.renderer.stats().drawCalls;
    const int uiCalls = graphics.overlay.backend().drawCalls;
    // The picture stays in the window's framebuffer: the targets, meshes and textures
    // go before it is read back and encoded, so the run peaks at the frame's memory
    // and not at the frame's, the picture's and the file's.
    drawing.reset();
    const Vec2 size = window.drawableSize();
    gl::Image image = gl::ReadPixels(0, static_cast<int>(size.x), static_cast<int>(size.y));
    gl::Device::Check("reading the screenshot back");
    if (!gl::WritePng(*options.screenshot, image)) return 2;
    Log::Info(Cat("screenshot ", options.screenshot->string(), " (", image.width, "x", image.height,
                  ", ", sceneCalls, " scene and ", uiCalls, " UI draw calls)"));
    if (gl::Device::errorCount() > 0) {
        std::fprintf(stderr, "ridgeback: %d OpenGL errors while rendering (see the log)\n",
                     gl::Device::errorCount());
        return 2;
    }
    return failures > 0 ? 2 : 0;
}

#ifdef __EMSCRIPTEN__
// In the browser the page (and the browser test) asks the running game console
// commands: ridgebackConsole("scene") queues one and resolves with its answer. They
// run here, between frames, as the headless console runs them.
void AnswerPageCommands(Console& console) {
    for (;;) {
        const int size = EM_ASM_INT({
            const q = Module["rbCommands"];
            return q && q.length ? lengthBytesUTF8(q[0].line) + 1 : 0;
        });
        if (size == 0) return;
        std::string line(static_cast<std::size_t>(size), '\0');
        EM_ASM({ stringToUTF8(Module["rbCommands"][0].line, $0, $1); }, line.data(), size);
        line.resize(static_cast<std::size_t>(size - 1));
        std::ostringstream out;
        console.Execute(line, out);
        const std::string answer = out.str();
        EM_ASM({ Module["rbCommands"].shift().resolve(UTF8ToString($0)); }, answer.c_str());
    }
}
#endif

}  // namespace

int RunWindowed(const SessionOptions& sessionOptions, const WindowedOptions& options,
                const RegisterCommandsFn& registerCommands) {
    const bool screenshot = options.screenshot.has_value();
    Log::SetStderr(sessionOptions.logToStderr);  // --quiet holds from the window's first line
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen && !screenshot;
    wo.vsync = !screenshot;
    wo.requireDisplay = !screenshot;
    wo.gles = options.gles;
    std::unique_ptr<Window> window = OpenWindow(wo, screenshot);
    if (!window) return 2;

    GameSession session(sessionOptions);
    auto drawing = std::make_unique<Graphics>(session.engine());
    Graphics& graphics = *drawing;
    window->AddEventListener([&session](const SDL_Event& e) { session.input().HandleSdlEvent(e); });
    session.Start();
    if (screenshot) return TakeScreenshot(session, drawing, *window, options, registerCommands);

#ifdef __EMSCRIPTEN__
    Console pageConsole;
    registerCommands(pageConsole, session);
#endif
    int failures = 0;
    if (options.script) {
        graphics.SetEnabled(false);
        failures = RunScript(*options.script, session, registerCommands);
        if (failures < 0) return 2;
        graphics.SetEnabled(true);
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!window->quitRequested()) {
#ifdef __EMSCRIPTEN__
        AnswerPageCommands(pageConsole);
#endif
        window->PumpEvents();
        const Uint64 now = SDL_GetPerformanceCounter();
        // Real time, but a stall (a dragged window, a debugger) is not one huge step.
        const float dt =
            static_cast<float>(std::min(static_cast<double>(now - last) / frequency, 0.25));
        last = now;
        session.Frame(dt);
        window->SwapBuffers();
    }
    return failures > 0 ? 2 : 0;
}

}  // namespace rb
