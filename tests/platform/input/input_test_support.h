#pragma once
// An engine with the input system and the UI event system in the order the game
// uses, one empty scene with a canvas, and SDL events filled in by hand as a window
// would deliver them (no window is opened).

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/event_system.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_factory.h"

namespace rb::testing {

namespace sdl {

inline SDL_Event Blank(Uint32 type) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    return e;
}

// x, y are fractions of the window from its top left, as SDL reports fingers.
inline SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y,
                        SDL_TouchID device = 1) {
    SDL_Event e = Blank(type);
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1;
    return e;
}

inline SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, SDL_Keycode keycode,
                          bool repeat = false) {
    SDL_Event e = Blank(type);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = keycode;
    return e;
}

// Window coordinates: top left, y down.
inline SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e = Blank(SDL_MOUSEMOTION);
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

inline SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e = Blank(type);
    e.button.which = which;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event Wheel(float y, bool flipped = false) {
    SDL_Event e = Blank(SDL_MOUSEWHEEL);
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.preciseY = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

inline SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e = Blank(SDL_CONTROLLERAXISMOTION);
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

inline SDL_Event PadButton(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton button) {
    SDL_Event e = Blank(type);
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

inline SDL_Event PadRemoved(SDL_JoystickID pad) {
    SDL_Event e = Blank(SDL_CONTROLLERDEVICEREMOVED);
    e.cdevice.which = pad;
    return e;
}

inline SDL_Event Text(const char* utf8) {
    SDL_Event e = Blank(SDL_TEXTINPUT);
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

inline SDL_Event FocusLost() {
    SDL_Event e = Blank(SDL_WINDOWEVENT);
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

}  // namespace sdl

struct InputTest : ::testing::Test {
    Engine engine;
    InputSystem input{engine};  // before the event system, as in the game
    ui::EventSystem events{engine};
    Scene* scene = nullptr;
    GameObject* canvas = nullptr;

    void SetUp() override {
        Log::SetStderr(false);
        Log::ClearCaptured();
        ui::Screen::SetSize(ui::Screen::kDefaultSize);
        engine.RegisterScene("InputTest", [](Scene&) {});
        engine.LoadScene(0);
        scene = engine.activeScene();
        canvas = ui::CreateCanvas(*scene, "Canvas");
    }
    void TearDown() override { ui::Screen::SetSize(ui::Screen::kDefaultSize); }

    void Send(const SDL_Event& e) { input.HandleSdlEvent(e); }
    void Frame(float dt = 1.0f / 60.0f) { engine.RunFrame(dt); }
};

}  // namespace rb::testing
