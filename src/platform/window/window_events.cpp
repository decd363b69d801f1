/*
 * Classifies single SDL events from their fields alone and keeps no state between them.
 */
#include "platform/window/window_events.h"

namespace rb {

std::optional<bool> ApplicationPauseChange(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            return false;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // Minimizing can send both events; ApplicationPause::Set ignores the second true.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    return false;
                default:
                    // Not the same as false: a move or resize must not end a pause.
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

bool IsFullscreenToggle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_F11) return true;
    // KMOD_ALT covers the left and the right Alt key.
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
}

}  // namespace rb
