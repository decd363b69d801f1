#pragma once
// Axes and buttons that UI widgets drive: the on-screen joystick, HUD buttons. They
// read through the same Input::GetAxis / Input::GetButton as keys and pads (an axis
// takes whichever source is pushed furthest), and alone through VirtualInput::GetAxis
// where a behaviour wants only the on-screen part.
//
//   VirtualInput::SetAxis("Horizontal", 0.4f);      // joystick dragged right
//   VirtualInput::SetButtonDown("Handbrake");        // HUD button pressed
//
// Names are those of key_bindings.h; a widget may add its own with RegisterAxis /
// RegisterButton (or simply by setting it), after which Input reads it too. The state
// belongs to the current InputSystem and is cleared when a scene unloads, as the
// widgets that held it are gone.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/input/button_state.h"

namespace rb {

class VirtualInputState {
  public:
    // Values are limited to -1..1.
    void SetAxis(std::string_view name, float value);
    void SetButton(std::string_view name, bool down, std::uint64_t frame);
    void RegisterAxis(std::string_view name);
    void RegisterButton(std::string_view name);
    // Null when no widget ever set or registered the name.
    const float* axis(std::string_view name) const;
    const ButtonState* button(std::string_view name) const;
    // Axes to 0 and buttons released (a press in flight still reads as released).
    void Clear(std::uint64_t frame);

  private:
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, ButtonState, std::less<>> buttons_;
};

// The static access point for widgets, acting on InputSystem::Current(); without one
// the calls log an error once and do nothing.
class VirtualInput {
  public:
    static void SetAxis(std::string_view name, float value);
    static void SetAxisZero(std::string_view name) { SetAxis(name, 0); }
    static void SetButtonDown(std::string_view name);
    static void SetButtonUp(std::string_view name);
    static void RegisterAxis(std::string_view name);
    static void RegisterButton(std::string_view name);
    // The virtual part alone: 0 / false for a name nothing set.
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
};

}  // namespace rb
