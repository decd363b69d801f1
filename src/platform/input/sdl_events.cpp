// SDL's events into the input queue: window coordinates (top left, y down, in window
// points) become screen pixels (bottom left, y up), as the UI uses them.

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/ui/screen.h"

namespace rb {

namespace {

// The pad enums follow SDL's, so SDL's numbers index them directly.
static_assert(static_cast<int>(GamepadAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
// An enumerator added or moved ahead of one of these shifts its number and stops the build,
// instead of sending a stick or button to the wrong slot at run time.
static_assert(static_cast<int>(GamepadAxis::LeftY) == SDL_CONTROLLER_AXIS_LEFTY);
static_assert(static_cast<int>(GamepadButton::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(static_cast<int>(GamepadButton::DPadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

// SDL counts left 1, middle 2, right 3, while the game counts left 0, right 1, middle 2, so
// subtracting one would swap right and middle. Other buttons give -1, which HandleSdlEvent drops.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

}  // namespace

// With an 800 x 600 point window drawn at 1600 x 1200 pixels and a screen height of 1200, the
// point (10, 20) scales to (20, 40) and flips to (20, 1159).
Vec2 InputSystem::WindowToScreen(std::uint32_t windowId, float x, float y) const {
    // On a high-DPI screen the window measures points and the drawable pixels.
    Vec2 scale{1, 1};
    // Window lookup needs the video subsystem. Without it, or when the id names no window, the
    // scale stays 1 and the coordinates count as pixels already.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
            int w = 0, h = 0, pw = 0, ph = 0;
            SDL_GetWindowSize(window, &w, &h);
            SDL_GetWindowSizeInPixels(window, &pw, &ph);
            // A size of 0 would divide by zero or squash every position onto one line, so the
            // scale of 1 is kept instead.
            if (w > 0 && h > 0 && pw > 0 && ph > 0)
                scale = {static_cast<float>(pw) / w, static_cast<float>(ph) / h};
        }
    }
    // Row 0 is the top row of pixels, which sits just below the top edge in y-up space.
    return {x * scale.x, static_cast<float>(ui::Screen::height()) - 1 - y * scale.y};
}

// Only starts the subsystem. SDL then announces the pads, those already plugged in included, as
// SDL_CONTROLLERDEVICEADDED events, and HandleSdlEvent opens them one by one.
bool InputSystem::OpenGamepads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(Cat("gamepads are not available: ", SDL_GetError()));
        return false;
    }
    return true;
}

// Turns one SDL event into at most one InputEvent. A case that ends in break reaches Queue at the
// bottom; a case that returns drops the event.
void InputSystem::HandleSdlEvent(const SDL_Event& event) {
    using K = InputEvent::Kind;
    InputEvent e;
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            if (f.touchId == SDL_MOUSE_TOUCHID) return;  // made up from the mouse
            e.kind = event.type == SDL_FINGERDOWN     ? K::TouchDown
                     : event.type == SDL_FINGERMOTION ? K::TouchMove
                                                      : K::TouchUp;
            e.device = f.touchId;
            e.finger = f.fingerId;
            const Vec2 screen = ui::Screen::size();
            // SDL gives finger positions as fractions of the window from its top left, so they
            // need the screen size rather than WindowToScreen. On an 800 x 600 screen (0.25, 0.25)
            // becomes (200, 450).
            e.position = {f.x * screen.x, (1.0f - f.y) * screen.y};
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // made up from a finger
            e.kind = K::MouseMove;
            e.position = WindowToScreen(event.motion.windowID, static_cast<float>(event.motion.x),
                                        static_cast<float>(event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The same finger already arrives as a touch event, so letting its mouse copy through
            // would count one tap twice.
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            e.kind = K::MouseButton;
            e.code = MouseButtonIndex(event.button.button);
            if (e.code < 0) return;
            e.down = event.type == SDL_MOUSEBUTTONDOWN;
            e.position = WindowToScreen(event.button.windowID, static_cast<float>(event.button.x),
                                        static_cast<float>(event.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            e.kind = K::MouseScroll;
            // With natural scrolling SDL reports the wheel's values reversed and marks them
            // flipped; multiplying by -1 restores them, so -1.5 becomes 1.5. The precise fields
            // keep the fractions that trackpads and fine wheels send.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            e.delta = Vec2(event.wheel.preciseX, event.wheel.preciseY) * flip;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // While a key is held SDL sends further key-down events marked as repeats. A kind of
            // their own keeps them apart from the first press, though `down` is true for both.
            e.kind = event.key.repeat && event.type == SDL_KEYDOWN ? K::KeyRepeat : K::Key;
            if (event.key.repeat && event.type == SDL_KEYUP) return;
            // The scancode names the key's physical place and the keycode its meaning in the
            // current layout; both travel with the event.
            e.code = event.key.keysym.scancode;
            e.keycode = event.key.keysym.sym;
            e.down = event.type == SDL_KEYDOWN;
            // Both codes are replaced, on press and on release alike, so a lookup by either one
            // sees a complete Esc stroke.
            if (e.code == SDL_SCANCODE_AC_BACK) {  // a phone's back button is its Esc
                e.code = SDL_SCANCODE_ESCAPE;
                e.keycode = SDLK_ESCAPE;
            }
            break;
        case SDL_TEXTINPUT:
            e.kind = K::Text;
            // This is UTF-8 text after layout and modifiers have been applied, and one event may
            // carry several characters.
            e.text = event.text.text;
            break;
        case SDL_CONTROLLERDEVICEADDED: {
            e.kind = K::PadAdded;
            e.device = event.cdevice.which;  // a device index here, not yet an instance id
            // Without the controller subsystem no pad is opened, and the event goes out with the
            // device index as its number.
            if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
                SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
                if (!pad) {
                    Log::Error(
                        Cat("cannot open gamepad ", event.cdevice.which, ": ", SDL_GetError()));
                    return;
                }
                // The instance id stays with the pad while it is connected, and the axis, button
                // and removal events carry it. Hence openPads_ is keyed by it and e.device is
                // switched to it. Opening a pad that is already open returns the same pad with its
                // reference count raised, so the close below undoes only the extra open.
                const SDL_JoystickID id =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                if (openPads_.count(id)) {  // announced twice: drop the second reference
                    SDL_GameControllerClose(pad);
                    return;
                }
                openPads_[id] = pad;
                e.device = id;
                const char* name = SDL_GameControllerName(pad);
                Log::Info(Cat("gamepad connected: ", name ? name : "unnamed"));
            }
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            e.kind = K::PadRemoved;
            e.device = event.cdevice.which;
            // PadRemoved is queued even when the pad was not opened here. The pad is closed before
            // the entry is erased, because the entry holds the pointer needed to close it.
            if (auto it = openPads_.find(event.cdevice.which); it != openPads_.end()) {
                SDL_GameControllerClose(it->second);
                openPads_.erase(it);
                Log::Info("gamepad disconnected");
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int axis = event.caxis.axis;
            if (axis < 0 || axis >= kGamepadAxisCount) return;
            e.kind = K::PadAxis;
            e.device = event.caxis.which;
            e.code = axis;
            // The sign is flipped after normalising, not before, because the raw minimum -32768
            // has no positive counterpart in 16 bits.
            e.value = NormalizeSdlAxis(event.caxis.value);
            // SDL's sticks point down for positive y; the game's axes point up.
            if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY)
                e.value = -e.value;
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int button = event.cbutton.button;
            // SDL numbers further buttons after the d-pad, such as paddles; those at or beyond
            // kGamepadButtonCount are dropped.
            if (button < 0 || button >= kGamepadButtonCount) return;
            e.kind = K::PadButton;
            e.device = event.cbutton.which;
            e.code = button;
            e.down = event.type == SDL_CONTROLLERBUTTONDOWN;
            break;
        }
        case SDL_WINDOWEVENT:
            // Keys and buttons let go while another window has the focus may never be reported
            // here, so everything is released at once rather than left held.
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
            e.kind = K::ReleaseAll;
            break;
        // A phone app sent to the background can miss the lifting of a finger in the same way.
        case SDL_APP_WILLENTERBACKGROUND:
            e.kind = K::ReleaseAll;
            break;
        default:
            return;
    }
    Queue(std::move(e));
}

}  // namespace rb
