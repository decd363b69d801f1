/*
 * Stores the axes and buttons that on-screen widgets drive, and forwards static calls to the store
 * of the current InputSystem. VirtualInputState creates an entry when a name is first set or
 * registered, and its lookups give null for an unknown name. VirtualInput's writers go through
 * System(), which logs a missing system once; its readers ask InputSystem::Current() themselves
 * and quietly return 0 or false. Button changes are stamped with the system's changeFrame().
 */
#include "platform/input/virtual_input.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/input/input_system.h"

namespace rb {

void VirtualInputState::SetAxis(std::string_view name, float value) {
    // The map's std::less<> lets find take the view directly, so a std::string is built only when
    // the name is new.
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(std::string(name), 0.0f).first;
    it->second = std::clamp(value, -1.0f, 1.0f);
}

void VirtualInputState::SetButton(std::string_view name, bool down, std::uint64_t frame) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), ButtonState{}).first;
    it->second.Set(down, frame);
}

// An existing entry keeps its value, so registering an axis again while it is pushed does not zero
// it.
void VirtualInputState::RegisterAxis(std::string_view name) {
    if (!axes_.contains(name)) axes_.emplace(std::string(name), 0.0f);
}

void VirtualInputState::RegisterButton(std::string_view name) {
    if (!buttons_.contains(name)) buttons_.emplace(std::string(name), ButtonState{});
}

// Nothing here erases entries and map nodes do not move, so the pointer stays good and shows later
// writes.
const float* VirtualInputState::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it != axes_.end() ? &it->second : nullptr;
}

const ButtonState* VirtualInputState::button(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() ? &it->second : nullptr;
}

// Names stay known after this; only their values are reset.
void VirtualInputState::Clear(std::uint64_t frame) {
    for (auto& [name, value] : axes_) value = 0;
    for (auto& [name, b] : buttons_) b.Set(false, frame);
}

namespace {

InputSystem* System() {
    InputSystem* s = InputSystem::Current();
    // The flag lasts for the whole process, so a widget writing every frame logs one line.
    static bool reported = false;
    if (!s && !reported) {
        Log::Error("on-screen input used without an input system; ignored");
        reported = true;
    }
    return s;
}

}  // namespace

void VirtualInput::SetAxis(std::string_view name, float value) {
    if (InputSystem* s = System()) s->virtualInput().SetAxis(name, value);
}

void VirtualInput::SetButtonDown(std::string_view name) {
    if (InputSystem* s = System()) s->virtualInput().SetButton(name, true, s->changeFrame());
}

void VirtualInput::SetButtonUp(std::string_view name) {
    if (InputSystem* s = System()) s->virtualInput().SetButton(name, false, s->changeFrame());
}

void VirtualInput::RegisterAxis(std::string_view name) {
    if (InputSystem* s = System()) s->virtualInput().RegisterAxis(name);
}

void VirtualInput::RegisterButton(std::string_view name) {
    if (InputSystem* s = System()) s->virtualInput().RegisterButton(name);
}

float VirtualInput::GetAxis(std::string_view name) {
    InputSystem* s = InputSystem::Current();
    const float* v = s ? s->virtualInput().axis(name) : nullptr;
    return v ? *v : 0.0f;
}

bool VirtualInput::GetButton(std::string_view name) {
    InputSystem* s = InputSystem::Current();
    const ButtonState* b = s ? s->virtualInput().button(name) : nullptr;
    return b && b->held;
}

}  // namespace rb
