/*
 * Answers game code's static input queries by forwarding each one to the InputSystem that is
 * current at that moment, holding no input state of its own. Held flags come straight from a
 * button's record, while down and up compare the frame stored in that record with the system's
 * frame. Named axes and buttons pass through two helpers that also report unknown names.
 */
#include "platform/input/input.h"

#include <set>

#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/input/key_bindings.h"

namespace rb {

namespace {

// The state helpers return references, so the fallback has to be an object that outlives the call.
const ButtonState kReleased{};

const InputSystem* System() {
    return InputSystem::Current();
}

std::uint64_t Frame() {
    const InputSystem* s = System();
    // 0 is the frame number that ButtonState::Down and Up reject, so the zero fields of kReleased
    // never read as a press.
    return s ? s->frame() : 0;
}

const ButtonState& KeyState(Key key) {
    const InputSystem* s = System();
    return s ? s->key(key) : kReleased;
}

const ButtonState& KeycodeState(std::int32_t keycode) {
    const InputSystem* s = System();
    return s ? s->keycode(keycode) : kReleased;
}

const ButtonState& MouseState(int button) {
    const InputSystem* s = System();
    return s ? s->mouseButton(button) : kReleased;
}

// A misspelt name in game code shows once in the log instead of once per frame.
void ReportUnknown(std::string_view what, std::string_view name) {
    static std::set<std::string, std::less<>> reported;
    // The kind is part of the key, so an axis and a button with the same wrong name are each
    // logged once.
    std::string key = Cat(what, ":", name);
    if (reported.contains(key)) return;
    reported.insert(std::move(key));
    Log::Error(Cat("no input ", what, " named '", name, "'; it reads 0"));
}

struct AxisValue {
    float smoothed = 0;
    float raw = 0;
};

AxisValue ReadAxis(std::string_view name) {
    AxisValue v;
    const InputSystem* s = System();
    // Without a system the binding table still decides whether the name is known, so a misspelling
    // is reported even then.
    const bool known = s ? s->Axis(name, v.smoothed, v.raw) : FindAxisBinding(name) != nullptr;
    if (!known) ReportUnknown("axis", name);
    return v;
}

struct ButtonValue {
    bool held = false, down = false, up = false;
};

ButtonValue ReadButton(std::string_view name) {
    ButtonValue v;
    const InputSystem* s = System();
    // The same rule as in ReadAxis: the system answers if there is one, else only the bindings are
    // asked.
    const bool known =
        s ? s->Button(name, v.held, v.down, v.up) : FindButtonBinding(name) != nullptr;
    if (!known) ReportUnknown("button", name);
    return v;
}

}  // namespace

int Input::touchCount() {
    const InputSystem* s = System();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Log::Error(Cat("GetTouch(", index, "): there are ", touchCount(), " touches"));
        return {};
    }
    // System() cannot be null here: without one touchCount() is 0 and the check above has rejected
    // every index.
    return System()->touches()[static_cast<std::size_t>(index)];
}

std::span<const Touch> Input::touches() {
    const InputSystem* s = System();
    // The span does not own the touches; copy whatever must outlast this frame's input.
    return s ? std::span<const Touch>(s->touches()) : std::span<const Touch>();
}

bool Input::GetKey(Key key) {
    return KeyState(key).held;
}
bool Input::GetKeyDown(Key key) {
    // A key that goes down in frame 120 is true here only while Frame() is 120; GetKey stays true
    // until the release.
    return KeyState(key).Down(Frame());
}
bool Input::GetKeyUp(Key key) {
    return KeyState(key).Up(Frame());
}
bool Input::GetKey(std::int32_t sdlKeycode) {
    return KeycodeState(sdlKeycode).held;
}
bool Input::GetKeyDown(std::int32_t sdlKeycode) {
    return KeycodeState(sdlKeycode).Down(Frame());
}
bool Input::GetKeyUp(std::int32_t sdlKeycode) {
    return KeycodeState(sdlKeycode).Up(Frame());
}

bool Input::anyKey() {
    const InputSystem* s = System();
    return s && s->anyKey();
}

bool Input::anyKeyDown() {
    const InputSystem* s = System();
    return s && s->anyKeyDown();
}

std::string Input::inputString() {
    const InputSystem* s = System();
    return s ? s->inputString() : std::string();
}

bool Input::GetMouseButton(int button) {
    return MouseState(button).held;
}
bool Input::GetMouseButtonDown(int button) {
    return MouseState(button).Down(Frame());
}
bool Input::GetMouseButtonUp(int button) {
    return MouseState(button).Up(Frame());
}

Vec2 Input::mousePosition() {
    const InputSystem* s = System();
    return s ? s->mousePosition() : Vec2(0, 0);
}

Vec2 Input::mouseDelta() {
    const InputSystem* s = System();
    return s ? s->mouseDelta() : Vec2(0, 0);
}

Vec2 Input::mouseScrollDelta() {
    const InputSystem* s = System();
    return s ? s->mouseScrollDelta() : Vec2(0, 0);
}

float Input::GetAxis(std::string_view name) {
    return ReadAxis(name).smoothed;
}
float Input::GetAxisRaw(std::string_view name) {
    return ReadAxis(name).raw;
}
bool Input::GetButton(std::string_view name) {
    return ReadButton(name).held;
}
bool Input::GetButtonDown(std::string_view name) {
    return ReadButton(name).down;
}
bool Input::GetButtonUp(std::string_view name) {
    return ReadButton(name).up;
}

int Input::gamepadCount() {
    const InputSystem* s = System();
    return s ? static_cast<int>(s->gamepads().size()) : 0;
}

const GamepadState* Input::GetGamepad(int index) {
    if (index < 0 || index >= gamepadCount()) return nullptr;
    // Points into the system's list, which changes as pads come and go, so fetch it again each
    // frame instead of keeping it.
    return &System()->gamepads()[static_cast<std::size_t>(index)];
}

}  // namespace rb
