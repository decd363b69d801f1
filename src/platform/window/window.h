#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context (OpenGL ES 3.0 on
// phones), resizable, high-DPI aware, 1280x720 by default, switching to full screen on
// F11 or Alt+Enter. PumpEvents() reads every pending SDL event, keeps the UI screen
// size (ui::Screen and Display, in drawable pixels) and the application pause state up
// to date, and hands each event to the registered listeners, so input lives elsewhere:
//
//   window->AddEventListener([&](const SDL_Event& e) { input.HandleSdlEvent(e); });
//   while (!window->quitRequested()) { window->PumpEvents(); ...; window->SwapBuffers(); }

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace rb {

struct WindowOptions {
    std::string title = "Ridgeback";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // When set, a video driver that shows nothing (SDL's offscreen or dummy driver,
    // chosen because no display was found) is an error; screenshots clear it.
    bool requireDisplay = true;
    // An OpenGL ES 3.0 context instead of 3.3 core, as phones and browsers give: the
    // desktop draws the mobile path with it (--gles).
    bool gles = false;
};

class Window {
  public:
    using EventListener = std::function<void(const SDL_Event&)>;
    using ListenerId = int;

    // The window, or null with `error` set to one line saying what is missing.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads and handles every pending event.
    void PumpEvents();
    // What PumpEvents does with one event (also for events a test makes up).
    void HandleEvent(const SDL_Event& event);
    void SwapBuffers();

    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    ListenerId AddEventListener(EventListener listener);
    void RemoveEventListener(ListenerId id);

    Vec2 drawableSize() const;
    Vec2 windowSize() const;
    bool fullscreen() const { return fullscreen_; }
    // False (logged) when the system refuses.
    bool SetFullscreen(bool on);
    // "x11", "wayland", "offscreen", ...
    const char* videoDriver() const;
    bool glesContext() const { return gles_; }
    SDL_Window* sdlWindow() const { return window_; }

  private:
    Window() = default;
    void UpdateScreenSize();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool gles_ = false;
    bool fullscreen_ = false;
    bool quit_ = false;
    int nextListenerId_ = 1;
    std::vector<std::pair<ListenerId, EventListener>> listeners_;
};

}  // namespace rb
