#pragma once
// What the window makes of single SDL events, apart from the window itself so it can
// be checked without a display.

#include <SDL.h>

#include <optional>

namespace rb {

// The application pause state an event announces: paused on focus lost, minimized and
// the system's background events; running again on focus gained, restored and back to
// the foreground. Nothing for any other event.
std::optional<bool> ApplicationPauseChange(const SDL_Event& event);

// F11, or Alt+Enter: switch between a window and full screen (key presses only, not
// their auto-repeat).
bool IsFullscreenToggle(const SDL_Event& event);

}  // namespace rb
