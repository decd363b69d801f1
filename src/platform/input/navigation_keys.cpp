/*
 * Translates keys, pad buttons and the left stick into calls on the FocusNavigator. The object
 * adds itself to the engine when built and removes itself when destroyed, so the engine must
 * outlive it. Each Input() call turns stick positions into single presses by comparing them with
 * the previous call, sends the moves, then at most one submit or cancel, and ends with the
 * navigator's update.
 */
#include "platform/input/navigation_keys.h"

#include "platform/input/input.h"
#include "platform/input/input_system.h"

namespace rb {

namespace {

using ui::NavDirection;

// True as soon as one connected pad reports the press for the input system's current frame;
// without an InputSystem nothing counts as pressed.
bool PadDown(GamepadButton b) {
    const InputSystem* input = InputSystem::Current();
    if (!input) return false;
    for (const GamepadState& pad : input->gamepads())
        if (pad.button(b).Down(input->frame())) return true;
    return false;
}

// A stick pushed past half way counts as one press in that direction.
constexpr float kStickPress = 0.5f;

// Exactly 0.5 is still the middle; 0.6 gives 1 and -0.6 gives -1.
int StickSide(float value) {
    return value > kStickPress ? 1 : value < -kStickPress ? -1 : 0;
}

}  // namespace

NavigationKeys::NavigationKeys(Engine& engine, ui::FocusNavigator& navigator)
    : engine_(engine), navigator_(navigator) {
    engine_.AddSystem(this);
}

NavigationKeys::~NavigationKeys() {
    engine_.RemoveSystem(this);
}

void NavigationKeys::Input() {
    // Input before :: means the class from input.h, not this method, because such a lookup
    // considers only namespaces and types.
    if (Input::touchCount() > 0 || Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1))
        navigator_.SetRingShown(false);

    int sx = 0, sy = 0;
    for (int i = 0; i < Input::gamepadCount(); ++i)
        if (const GamepadState* pad = Input::GetGamepad(i)) {
            const Vec2 stick = pad->leftStick();
            // The first pad past the threshold wins, separately for x and y: with pad 0 at 0.2 and
            // pad 1 at -0.8, sx is -1.
            if (!sx) sx = StickSide(stick.x);
            if (!sy) sy = StickSide(stick.y);
        }
    // A held stick moves the focus once, and a direct flip from 1 to -1 counts as a new press. The
    // comparison must come before stickX_ and stickY_ are overwritten below.
    const bool stickUp = sy == 1 && stickY_ != 1, stickDown = sy == -1 && stickY_ != -1;
    const bool stickRight = sx == 1 && stickX_ != 1, stickLeft = sx == -1 && stickX_ != -1;
    stickX_ = sx;
    stickY_ = sy;

    if (Input::GetKeyDown(Key::UpArrow) || PadDown(GamepadButton::DPadUp) || stickUp)
        navigator_.Move(NavDirection::Up);
    if (Input::GetKeyDown(Key::DownArrow) || PadDown(GamepadButton::DPadDown) || stickDown)
        navigator_.Move(NavDirection::Down);
    if (Input::GetKeyDown(Key::LeftArrow) || PadDown(GamepadButton::DPadLeft) || stickLeft)
        navigator_.Move(NavDirection::Left);
    if (Input::GetKeyDown(Key::RightArrow) || PadDown(GamepadButton::DPadRight) || stickRight)
        navigator_.Move(NavDirection::Right);
    if (Input::GetKeyDown(Key::Tab))
        navigator_.Step(Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift) ? -1 : 1);
    if (PadDown(GamepadButton::LeftShoulder)) navigator_.Browse(-1);
    if (PadDown(GamepadButton::RightShoulder)) navigator_.Browse(1);
    // One press per frame at most: a press can bring up the next panel, and the same
    // key must not work that one too.
    if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Space) ||
        PadDown(GamepadButton::A))
        navigator_.Submit();
    else if (Input::GetKeyDown(Key::Escape) || PadDown(GamepadButton::B) ||
             PadDown(GamepadButton::Start))
        navigator_.Cancel();
    navigator_.Update();
}

}  // namespace rb
