/*
 * Keeps the default axis and button bindings in two static tables, hands them out whole or by
 * name, and turns them into help text. Lookups and help lines read the same tables, so a changed
 * key or pad button shows up in the help by itself. The lines about mouse, touch and menus are the
 * exception: they are plain text and have to be edited by hand. Nothing changes the tables after
 * they are built, so the spans and pointers given out stay valid until static destruction.
 */
#include "platform/input/key_bindings.h"

namespace rb {

namespace {

using K = Key;
using P = GamepadButton;
using A = GamepadAxis;

// Drone height sits on R/F beside WASD, and on Page Up/Down beside the arrows, so
// either hand position can fly it; space and left shift stay free for the drone's
// own climb and sink keys.
const std::vector<AxisBinding>& Axes() {
    // Built on the first call, so a caller that runs during static initialization still gets a
    // filled table. Fields left out of a row keep the defaults of AxisBinding, such as
    // Kind::Buttons and a mouseScale of 0.1. The -1 on the left trigger sets it against the right
    // one: 0.8 on the right and 0.3 on the left leave 0.5.
    static const std::vector<AxisBinding> axes = {
        {.name = "Vertical",
         .positiveKeys = {K::W, K::UpArrow},
         .negativeKeys = {K::S, K::DownArrow},
         .positivePadButtons = {P::DPadUp},
         .negativePadButtons = {P::DPadDown},
         .padAxes = {{A::LeftY, 1}, {A::TriggerRight, 1}, {A::TriggerLeft, -1}},
         .positiveHelp = "throttle",
         .negativeHelp = "brake, reverse"},
        {.name = "Horizontal",
         .positiveKeys = {K::D, K::RightArrow},
         .negativeKeys = {K::A, K::LeftArrow},
         .positivePadButtons = {P::DPadRight},
         .negativePadButtons = {P::DPadLeft},
         .padAxes = {{A::LeftX, 1}},
         .positiveHelp = "steer right",
         .negativeHelp = "steer left"},
        {.name = "DroneHeight",
         .positiveKeys = {K::R, K::PageUp},
         .negativeKeys = {K::F, K::PageDown},
         .padAxes = {{A::RightY, 1}},
         .positiveHelp = "camera drone up",
         .negativeHelp = "camera drone down"},
        {.name = "Mouse X", .kind = AxisBinding::Kind::MouseX},
        {.name = "Mouse Y", .kind = AxisBinding::Kind::MouseY},
        {.name = "Mouse ScrollWheel", .kind = AxisBinding::Kind::MouseScroll},
    };
    return axes;
}

const std::vector<ButtonBinding>& Buttons() {
    // These rows are positional, so their values must follow the field order of ButtonBinding:
    // name, keys, pad buttons, description.
    static const std::vector<ButtonBinding> buttons = {
        {"Handbrake", {K::Space}, {P::A}, "handbrake"},
        {"Boost", {K::LeftShift}, {P::X}, "nitrous boost"},
        {"Camera", {K::C}, {P::Y}, "next camera view"},
        {"Pause", {K::Escape}, {P::Start}, "pause"},
    };
    return buttons;
}

// W and UpArrow give "W / Up"; an empty list gives an empty string.
std::string KeyList(const std::vector<Key>& keys) {
    std::string out;
    for (Key k : keys) out += (out.empty() ? "" : " / ") + std::string(KeyName(k));
    return out;
}

// Names groups of controls, not single sources: the "Vertical" row gives "left stick, triggers,
// d-pad".
std::string PadList(const AxisBinding& a) {
    std::string out;
    auto add = [&out](std::string_view s) {
        // Keeps the second trigger from adding "triggers" again. The test looks for a substring,
        // so no label may be contained in another one.
        if (out.find(s) == std::string::npos) out += (out.empty() ? "" : ", ") + std::string(s);
    };
    for (const PadAxisSource& s : a.padAxes) {
        if (s.axis == A::LeftX || s.axis == A::LeftY) add("left stick");
        if (s.axis == A::RightX || s.axis == A::RightY) add("right stick");
        if (s.axis == A::TriggerLeft || s.axis == A::TriggerRight) add("triggers");
    }
    // Pad buttons bound to an axis are all described as the d-pad; binding some other button to an
    // axis needs a label of its own.
    if (!a.positivePadButtons.empty() || !a.negativePadButtons.empty()) add("d-pad");
    return out;
}

std::string Line(std::string keys, std::string_view what, const std::string& pad) {
    // "  W / Up" is 8 characters long and gets 20 spaces, so the description starts after 28. Key
    // text that already fills the column gets a single space, which keeps the two apart.
    constexpr std::size_t kColumn = 28;
    std::string line = "  " + keys;
    line += std::string(line.size() < kColumn ? kColumn - line.size() : 1, ' ');
    line += what;
    if (!pad.empty()) line += " (gamepad: " + pad + ")";
    return line;
}

}  // namespace

std::span<const AxisBinding> DefaultAxes() {
    return Axes();
}

std::span<const ButtonBinding> DefaultButtons() {
    return Buttons();
}

// The match is exact and case-sensitive: "Horizontal" is found, "horizontal" gives nullptr.
const AxisBinding* FindAxisBinding(std::string_view name) {
    for (const AxisBinding& a : Axes())
        if (a.name == name) return &a;
    return nullptr;
}

const ButtonBinding* FindButtonBinding(std::string_view name) {
    for (const ButtonBinding& b : Buttons())
        if (b.name == name) return &b;
    return nullptr;
}

std::vector<std::string> ControlsHelpLines() {
    std::vector<std::string> lines;
    for (const AxisBinding& a : Axes()) {
        // Mouse axes have no keys or help words and would print as blank entries; the mouse lines
        // further down stand in for them.
        if (a.kind != AxisBinding::Kind::Buttons) continue;
        // The pad text describes the whole axis, so both of its sides show the same one.
        const std::string pad = PadList(a);
        lines.push_back(Line(KeyList(a.positiveKeys), a.positiveHelp, pad));
        lines.push_back(Line(KeyList(a.negativeKeys), a.negativeHelp, pad));
    }
    for (const ButtonBinding& b : Buttons()) {
        std::string pad;
        for (GamepadButton p : b.padButtons)
            pad += (pad.empty() ? "" : ", ") + std::string(GamepadButtonName(p));
        lines.push_back(Line(KeyList(b.keys), b.description, pad));
    }
    // From here on the lines are fixed text. The menu entries describe what NavigationKeys::Input
    // does, so change the two together.
    lines.push_back(Line("Mouse, touch", "press the on-screen controls, drag to look around", ""));
    lines.push_back(Line("Mouse wheel", "camera distance", ""));
    // Menus, panels and adverts without a pointer (navigation_keys.h).
    lines.push_back(Line("Arrows", "menus: move the focus; on a slider Left / Right set it",
                         "d-pad, left stick"));
    lines.push_back(Line("Enter / Space", "menus: press the focused button", "A"));
    lines.push_back(
        Line("Esc", "menus: back, close a panel, or an advert once it can close", "B, Start"));
    lines.push_back(Line("Left / Right", "garage: previous / next car", "shoulder buttons"));
    lines.push_back(Line("Tab / Shift+Tab", "menus: next / previous button", ""));
    return lines;
}

std::string ControlsHelp() {
    std::string out = "Controls:\n";
    for (const std::string& line : ControlsHelpLines()) out += line + "\n";
    return out;
}

}  // namespace rb
