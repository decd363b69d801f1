#pragma once
// The default controls, as data in one place (key_bindings.cpp): the axes game code
// reads by name (Input::GetAxis: "Horizontal", "Vertical", "DroneHeight", "Mouse X",
// "Mouse Y", "Mouse ScrollWheel") and the named buttons (Input::GetButton:
// "Handbrake", "Boost", "Camera", "Pause"). --help and the README's Controls section
// show ControlsHelpLines(). Every axis and button can also be driven from the UI
// (VirtualInput).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/axis_smoothing.h"
#include "platform/input/gamepad.h"
#include "platform/input/key.h"

namespace rb {

// An analog source of an axis on every connected pad, through its dead zone.
struct PadAxisSource {
    GamepadAxis axis;
    float scale = 1;  // -1 turns it around (the left trigger brakes)
};

struct AxisBinding {
    enum class Kind { Buttons, MouseX, MouseY, MouseScroll };

    std::string_view name;
    Kind kind = Kind::Buttons;
    // Buttons: keys and pad buttons toward +1 and toward -1, smoothed.
    std::vector<Key> positiveKeys;
    std::vector<Key> negativeKeys;
    std::vector<GamepadButton> positivePadButtons;
    std::vector<GamepadButton> negativePadButtons;
    std::vector<PadAxisSource> padAxes;  // summed per pad, limited to -1..1
    AxisSmoothing smoothing;             // of the button part
    // Mouse kinds: axis value per pixel or per wheel notch.
    float mouseScale = 0.1f;
    // For the help text: what each side does.
    std::string_view positiveHelp;
    std::string_view negativeHelp;
};

struct ButtonBinding {
    std::string_view name;
    std::vector<Key> keys;
    std::vector<GamepadButton> padButtons;
    std::string_view description;
};

std::span<const AxisBinding> DefaultAxes();
std::span<const ButtonBinding> DefaultButtons();
const AxisBinding* FindAxisBinding(std::string_view name);
const ButtonBinding* FindButtonBinding(std::string_view name);

// The controls for people, one line each, indented by two spaces:
//   "  W / Up                    throttle (gamepad: left stick, triggers)"
std::vector<std::string> ControlsHelpLines();
// The same lines under a "Controls:" heading, ending with a newline.
std::string ControlsHelp();

}  // namespace rb
