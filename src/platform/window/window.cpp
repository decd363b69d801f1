#include "platform/window/window.h"

#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/log.h"
#include "platform/render/display.h"
#include "platform/ui/screen.h"
#include "platform/window/application_pause.h"
#include "platform/window/window_events.h"

namespace rb {

namespace {

constexpr const char* kNoDisplay =
    "no display to open the game window on: run it in a desktop session, or under a virtual "
    "display with 'xvfb-run -a' (Debian package xvfb); --headless needs neither";

}  // namespace

// Mesa's software driver keeps allocations past the end of the process that the
// sanitizer builds would report as leaks; they are the driver's, not the game's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libLLVM\n";
}

namespace {

#ifdef __EMSCRIPTEN__
// The browser draws what a frame left in the canvas only once control goes back to
// it: the game's loop waits here for the next animation frame (ASYNCIFY unwinds
// and resumes it). A hidden tab has no animation frames, so the game waits, paused.
EM_ASYNC_JS(void, WaitForAnimationFrame, (),
            { await new Promise(function(resolve) { requestAnimationFrame(resolve); }); });
#endif

bool DriverShowsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

void RequestContext(bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The scene draws into its own target with its own depth, and the UI tests none:
    // the window needs no depth or samples of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
#ifdef __ANDROID__
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    const bool gles = true;
#elif defined(__EMSCRIPTEN__)
    const bool gles = true;  // WebGL 2
#else
    const bool gles = options.gles;
#endif
#if defined(__linux__) && !defined(__ANDROID__)
    // No X and no Wayland display named: say so before SDL probes for them (its probes
    // print lines of their own and fall back to a driver that shows nothing).
    if (options.requireDisplay && !driverChosen && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY")) {
        error = kNoDisplay;
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error =
            options.requireDisplay ? kNoDisplay : Cat("cannot start SDL's video: ", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    const char* driver = SDL_GetCurrentVideoDriver();
    if (options.requireDisplay && !driverChosen && DriverShowsNothing(driver)) {
        error = kNoDisplay;
        return nullptr;
    }
    RequestContext(gles);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w->window_) {
        error = Cat("cannot open the game window: ", SDL_GetError());
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = Cat("cannot create an OpenGL ", gles ? "ES 3.0" : "3.3 core",
                    " context: ", SDL_GetError(), " (needs Mesa 10 or a newer driver)");
        return nullptr;
    }
    w->gles_ = gles;
    w->fullscreen_ = options.fullscreen;
    SDL_GL_MakeCurrent(w->window_, w->context_);
#ifndef __EMSCRIPTEN__  // the browser's animation frames keep time there
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0)
        Log::Warning(Cat("no vsync: ", SDL_GetError()));
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
#endif
    w->UpdateScreenSize();
    Log::Info(Cat("window ", options.width, "x", options.height, " with an OpenGL ",
                  gles ? "ES 3.0" : "3.3 core", " context on SDL video driver ",
                  driver ? driver : "?"));
    return w;
}

Window::~Window() {
    // The window is hidden, not destroyed: tearing an OpenGL context down leaks inside
    // the Mesa drivers (and the sanitizer builds report it), so the context and SDL's
    // video stay until the process ends, which frees them all at once.
    if (window_) SDL_HideWindow(window_);
    if (context_) SDL_GL_MakeCurrent(window_, nullptr);
}

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void Window::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) quit_ = true;
    if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                      e.window.event == SDL_WINDOWEVENT_RESIZED))
        UpdateScreenSize();
    if (IsFullscreenToggle(e)) SetFullscreen(!fullscreen_);
    if (auto paused = ApplicationPauseChange(e)) ApplicationPause::Set(*paused);
    // Copied: a listener may add or remove listeners.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners)
        if (fn) fn(e);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
#ifdef __EMSCRIPTEN__
    WaitForAnimationFrame();
#endif
}

Window::ListenerId Window::AddEventListener(EventListener listener) {
    const ListenerId id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Window::RemoveEventListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& e) { return e.first == id; });
}

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error(Cat("cannot switch ", on ? "to" : "from", " full screen: ", SDL_GetError()));
        return false;
    }
    fullscreen_ = on;
    UpdateScreenSize();
    return true;
}

const char* Window::videoDriver() const {
    return SDL_GetCurrentVideoDriver();
}

void Window::UpdateScreenSize() {
    const Vec2 size = drawableSize();
    // A minimized window reports nothing useful; keep the last size.
    if (size.x < 1 || size.y < 1) return;
    ui::Screen::SetSize(size);
    Display::SetSize(size);
}

}  // namespace rb
