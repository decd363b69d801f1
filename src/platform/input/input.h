#pragma once
// Input for game code, readable anywhere: this frame's touches, keys, mouse, pads,
// axes and named buttons, from the current InputSystem. Without one everything reads
// as released and zero.
//
//   if (Input::touchCount() == 1) { const Touch t = Input::GetTouch(0); ... }
//   if (Input::GetKeyDown(Key::C)) SwitchCamera();
//   const float steer = Input::GetAxis("Horizontal");
//
// Positions are screen pixels, origin bottom left, y up, as in the UI. An axis or
// button name that nothing defines logs an error (once per name) and reads 0 / false.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/input/gamepad.h"
#include "platform/input/key.h"
#include "platform/input/touch.h"

namespace rb {

class Input {
  public:
    // --- touches, in the order the fingers went down ---
    static int touchCount();
    // Out of range: logged, and a default Touch.
    static Touch GetTouch(int index);
    static std::span<const Touch> touches();

    // --- keys: held, went down this frame, went up this frame ---
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // By SDL keycode (SDLK_...), for keys outside Key; follows the keyboard layout.
    static bool GetKey(std::int32_t sdlKeycode);
    static bool GetKeyDown(std::int32_t sdlKeycode);
    static bool GetKeyUp(std::int32_t sdlKeycode);
    static bool anyKey();
    static bool anyKeyDown();
    // Text typed this frame (UTF-8).
    static std::string inputString();

    // --- mouse: buttons 0 left, 1 right, 2 middle ---
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static Vec2 mouseDelta();        // pixels moved this frame
    static Vec2 mouseScrollDelta();  // wheel notches this frame, y away from the player

    // --- axes and named buttons (key_bindings.h), with the on-screen input ---
    static float GetAxis(std::string_view name);     // smoothed keys, -1..1
    static float GetAxisRaw(std::string_view name);  // keys as -1, 0 or 1
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // --- game controllers, in the order they connected ---
    static int gamepadCount();
    // Null when out of range.
    static const GamepadState* GetGamepad(int index);
};

}  // namespace rb
