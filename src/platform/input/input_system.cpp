/*
 * Collects input events in a queue and applies them once per frame, so that all queries within a
 * frame agree. Input() resets the per-frame values, applies the queued events in order, holds back
 * those that would hide a press or a touch, and then updates the axes and SDL's text input.
 * Applied events change the state that the const queries read, and some also drive the UI's
 * pointers and focused input field. Changes are stamped with frame_, which therefore has to be set
 * before any event is applied.
 */
#include "platform/input/input_system.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"

namespace rb {

namespace {

InputSystem* g_current = nullptr;

const ButtonState kReleased{};

// Null unless the UI's selected object has an InputField that is itself focused; being selected is
// not enough.
ui::InputField* FocusedField() {
    ui::EventSystem* events = ui::EventSystem::Current();
    GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    ui::InputField* field = selected ? selected->GetComponent<ui::InputField>() : nullptr;
    return field && field->isFocused() ? field : nullptr;
}

// What a deferred event holds up: later events of the same finger, key or button wait
// behind it, so their order is kept.
struct Channel {
    int group;
    std::int64_t device;
    std::int64_t finger;
    std::int32_t code;
    bool operator==(const Channel&) const = default;
};

Channel ChannelOf(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchDown:
        case K::TouchMove:
        case K::TouchUp:
            return {0, e.device, e.finger, 0};
        case K::Key:
        case K::KeyRepeat:
            // A repeat shares its key's channel, so it cannot overtake a press or release that is
            // still waiting.
            return {1, 0, 0, e.code};
        // Moves wait behind a held-up button so the release keeps its position.
        case K::MouseMove:
        case K::MouseButton:
            // All mouse buttons and moves share one channel, so a held-back left release also
            // delays a right press queued after it.
            return {2, 0, 0, 0};
        case K::PadButton:
            return {3, e.device, 0, e.code};
        default:
            // Adding the kind to 4 gives each remaining kind a group of its own, clear of groups 0
            // to 3.
            return {4 + static_cast<int>(e.kind), e.device, 0, e.code};
    }
}

}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
    engine_.AddSystem(this);
    // Remembers the system that was current so that the destructor can make it current again.
    previous_ = g_current;
    g_current = this;
}

InputSystem::~InputSystem() {
    for (auto& [id, pad] : openPads_) SDL_GameControllerClose(pad);
    engine_.RemoveSystem(this);
    // Restores only if this system is still the current one; a newer one stays in place.
    if (g_current == this) g_current = previous_;
}

InputSystem* InputSystem::Current() {
    return g_current;
}

std::uint64_t InputSystem::changeFrame() const {
    // Between frames a change is stamped with the coming frame: after frame 41 it gets 42, so the
    // queries of frame 42 see it as new.
    return engine_.inFrame() ? engine_.time().frameCount : engine_.time().frameCount + 1;
}

// --- injection ---------------------------------------------------------------------

void InputSystem::InjectTouch(std::int64_t finger, TouchEdge edge, Vec2 position) {
    InputEvent e;
    e.kind = edge == TouchEdge::Down   ? InputEvent::Kind::TouchDown
             : edge == TouchEdge::Move ? InputEvent::Kind::TouchMove
                                       : InputEvent::Kind::TouchUp;
    e.device = kInjectedTouchDevice;
    e.finger = finger;
    e.position = position;
    Queue(std::move(e));
}

std::int64_t InputSystem::InjectTap(Vec2 position) {
    // A new finger per tap keeps quick taps on separate channels, so one tap's delayed release
    // does not hold up the next tap.
    const std::int64_t finger = nextInjectedFinger_++;
    InjectTouch(finger, TouchEdge::Down, position);
    // Both events are queued at once, but ApplyTouch refuses an up in the frame the touch began,
    // so the tap spans two frames: Began, then Ended.
    InjectTouch(finger, TouchEdge::Up, position);
    return finger;
}

void InputSystem::InjectKey(Key key, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    // Both codes are filled in because ApplyKey records the key by scancode and by keycode.
    e.code = InfoOf(key).scancode;
    e.keycode = InfoOf(key).keycode;
    e.down = down;
    Queue(std::move(e));
}

void InputSystem::InjectMouseMove(Vec2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = position;
    Queue(std::move(e));
}

void InputSystem::InjectMouseButton(int button, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseButton;
    e.code = button;
    e.down = down;
    // The fallback when no mouse move or button is waiting in the queue.
    e.position = mousePosition_;
    // The position at the time of the press is the last one queued, not the last
    // one applied: a move injected just before belongs to the press.
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
        if (it->kind == InputEvent::Kind::MouseMove || it->kind == InputEvent::Kind::MouseButton) {
            e.position = it->position;
            break;
        }
    }
    Queue(std::move(e));
}

void InputSystem::InjectMouseScroll(Vec2 notches) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseScroll;
    e.delta = notches;
    Queue(std::move(e));
}

void InputSystem::InjectText(std::string utf8) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = std::move(utf8);
    Queue(std::move(e));
}

void InputSystem::InjectGamepadAxis(std::int32_t pad, GamepadAxis axis, float value) {
    InputEvent e;
    e.kind = InputEvent::Kind::PadAxis;
    e.device = pad;
    e.code = static_cast<std::int32_t>(axis);
    e.value = value;
    Queue(std::move(e));
}

void InputSystem::InjectGamepadButton(std::int32_t pad, GamepadButton button, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::PadButton;
    e.device = pad;
    e.code = static_cast<std::int32_t>(button);
    e.down = down;
    Queue(std::move(e));
}

void InputSystem::InjectReleaseAll() {
    // A default InputEvent has the kind ReleaseAll.
    Queue(InputEvent{});
}

// --- the frame -------------------------------------------------------------------------

void InputSystem::Input() {
    frame_ = engine_.time().frameCount;
    BeginFrame();
    std::vector<InputEvent> batch;
    // Swapping leaves queue_ empty, so handlers that inject input during Apply do not alter the
    // list being walked.
    batch.swap(queue_);
    std::vector<InputEvent> later;
    std::vector<Channel> held;
    for (InputEvent& e : batch) {
        const Channel c = ChannelOf(e);
        // Down, up, down of one key in a single batch takes three frames: the first down applies,
        // the up is refused and blocks the channel, and the last down waits behind it without
        // being tried. The next frame applies the up and refuses the down, which goes through in
        // the third.
        if (std::find(held.begin(), held.end(), c) != held.end() || !Apply(e)) {
            if (std::find(held.begin(), held.end(), c) == held.end()) held.push_back(c);
            later.push_back(std::move(e));
        }
    }
    // Whatever arrived while applying (a handler injecting input) goes after.
    for (InputEvent& e : queue_) later.push_back(std::move(e));
    queue_ = std::move(later);
    // Runs after the events because it reads the held states they set; unscaled time keeps
    // steering smoothing independent of the game's time scale.
    UpdateAxes(engine_.time().unscaledDeltaTime);
    UpdateTextInput();
}

void InputSystem::BeginFrame() {
    // Finished touches stay listed for the rest of the frame in which they ended, so game code can
    // see that phase, and go at the start of the next.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        // A touch with no event this frame stays Stationary; this also ends Began, which lets a
        // held-back up through.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    mouseDelta_ = {0, 0};
    mouseScroll_ = {0, 0};
    inputString_.clear();
}

// False means "try again next frame", so a refusal must come before any state changes. Events that
// can never apply return true and are dropped, since false would requeue them forever.
bool InputSystem::Apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    ui::EventSystem* ui = ui::EventSystem::Current();
    switch (e.kind) {
        case K::TouchDown:
        case K::TouchMove:
        case K::TouchUp:
            return ApplyTouch(e);
        case K::Key:
            return ApplyKey(e);
        case K::KeyRepeat:
            ApplyTextEditing(e);
            return true;
        case K::Text:
            // Typed text reaches inputString() whether or not a field has the focus.
            inputString_ += e.text;
            if (ui::InputField* field = FocusedField()) field->ProcessTextInput(e.text);
            return true;
        case K::MouseMove:
            // Moves within a frame add up: from x 10 to 15 and then to 12 gives 5 - 3 = 2.
            mouseDelta_ += e.position - mousePosition_;
            mousePosition_ = e.position;
            if (ui) ui->PointerMove(ui::PointerEventData::kMousePointerId, e.position);
            return true;
        case K::MouseButton: {
            if (e.code < 0 || e.code >= kMouseButtonCount) return true;
            ButtonState& b = mouseButtons_[e.code];
            // A second change in one frame would hide the first from game code, so it waits.
            if (b.held != e.down && b.ChangedIn(frame_)) return false;
            mouseDelta_ += e.position - mousePosition_;
            mousePosition_ = e.position;
            // Only the left button acts as the UI pointer, and only on a real change: a repeated
            // down makes Set return false and sends no second PointerDown.
            if (b.Set(e.down, frame_) && e.code == 0 && ui) {
                if (e.down)
                    ui->PointerDown(ui::PointerEventData::kMousePointerId, e.position);
                else
                    ui->PointerUp(ui::PointerEventData::kMousePointerId, e.position);
            }
            return true;
        }
        case K::MouseScroll:
            mouseScroll_ += e.delta;
            return true;
        case K::PadAdded:
            // Called for its side effect: it adds the pad if it is not listed yet.
            Pad(static_cast<std::int32_t>(e.device));
            return true;
        case K::PadRemoved:
            std::erase_if(pads_, [&e](const GamepadState& p) { return p.instanceId == e.device; });
            return true;
        case K::PadAxis:
            if (e.code >= 0 && e.code < kGamepadAxisCount)
                Pad(static_cast<std::int32_t>(e.device)).rawAxes[static_cast<std::size_t>(e.code)] =
                    std::clamp(e.value, -1.0f, 1.0f);
            return true;
        case K::PadButton: {
            if (e.code < 0 || e.code >= kGamepadButtonCount) return true;
            ButtonState& b =
                Pad(static_cast<std::int32_t>(e.device)).buttons[static_cast<std::size_t>(e.code)];
            // The same once-per-frame rule as for mouse buttons.
            if (b.held != e.down && b.ChangedIn(frame_)) return false;
            b.Set(e.down, frame_);
            return true;
        }
        case K::ReleaseAll:
            ReleaseAll();
            return true;
    }
    return true;
}

// --- touches ---------------------------------------------------------------------------

int InputSystem::FreeFingerId() const {
    // Gives the lowest free id: with 0 and 2 in use the next finger gets 1. A touch that ended
    // this frame still occupies its id.
    for (int id = 0;; ++id) {
        const bool used = std::any_of(touches_.begin(), touches_.end(),
                                      [id](const Touch& t) { return t.fingerId == id; });
        if (!used) return id;
    }
}

Touch* InputSystem::FindTouch(std::int64_t device, std::int64_t finger) {
    // Goes through fingers_, which drops a finger when it lifts, so the same finger going down
    // again in that frame starts a new touch instead of reviving the ended one.
    for (const ActiveFinger& f : fingers_) {
        if (f.device != device || f.finger != finger) continue;
        for (Touch& t : touches_)
            if (t.fingerId == f.fingerId) return &t;
    }
    return nullptr;
}

bool InputSystem::ApplyTouch(const InputEvent& e) {
    using K = InputEvent::Kind;
    ui::EventSystem* ui = ui::EventSystem::Current();
    Touch* t = FindTouch(e.device, e.finger);
    if (e.kind == K::TouchDown && !t) {
        Touch touch;
        touch.fingerId = FreeFingerId();
        touch.position = e.position;
        touch.phase = TouchPhase::Began;
        const double now = engine_.time().unscaledTime;
        // Time and distance are measured from the last lift, and both must be within their limits:
        // after a tap counted as 2, a touch that follows counts as 3, otherwise it starts at 1.
        const bool follows = now - lastTapTime_ <= kMultiTapSeconds &&
                             glm::distance(e.position, lastTapPosition_) <= kMultiTapPixels;
        touch.tapCount = follows ? lastTapCount_ + 1 : 1;
        touches_.push_back(touch);
        fingers_.push_back({e.device, e.finger, touch.fingerId});
        if (ui) ui->PointerDown(touch.fingerId, e.position);
        return true;
    }
    if (!t) return true;  // a finger we never saw go down (it began before we started)
    // Keeps Began visible for a whole frame; the up is retried in the next one.
    if (e.kind == K::TouchUp && t->phase == TouchPhase::Began) return false;
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    if (e.kind != K::TouchUp) {  // a second down without an up reads as a move
        // Began is left alone, so a finger that lands and moves in one frame still reads as new,
        // with the movement in deltaPosition.
        if (t->phase == TouchPhase::Stationary && t->deltaPosition != Vec2(0, 0))
            t->phase = TouchPhase::Moved;
        if (ui) ui->PointerMove(t->fingerId, e.position);
        return true;
    }
    t->phase = TouchPhase::Ended;
    lastTapTime_ = engine_.time().unscaledTime;
    lastTapPosition_ = e.position;
    lastTapCount_ = t->tapCount;
    const int id = t->fingerId;
    // The finger mapping goes now, while the touch itself stays listed until the next BeginFrame.
    std::erase_if(fingers_, [id](const ActiveFinger& f) { return f.fingerId == id; });
    if (ui) ui->PointerUp(id, e.position);
    return true;
}

// --- keys ------------------------------------------------------------------------------

const ButtonState& InputSystem::key(Key k) const {
    // find() instead of operator[], so asking about a key never pressed adds no entry.
    auto it = scancodes_.find(InfoOf(k).scancode);
    return it != scancodes_.end() ? it->second : kReleased;
}

const ButtonState& InputSystem::keycode(std::int32_t sdlKeycode) const {
    auto it = keycodes_.find(sdlKeycode);
    return it != keycodes_.end() ? it->second : kReleased;
}

const ButtonState& InputSystem::mouseButton(int button) const {
    return button >= 0 && button < kMouseButtonCount ? mouseButtons_[button] : kReleased;
}

bool InputSystem::ApplyKey(const InputEvent& e) {
    ButtonState& byScancode = scancodes_[e.code];
    // Checked before either table is touched, so a refused event leaves the scancode and keycode
    // records in step.
    if (byScancode.held != e.down && byScancode.ChangedIn(frame_)) return false;
    if (byScancode.Set(e.down, frame_)) {
        // Counted only on a real change, so a repeated down cannot count one key twice.
        heldKeys_ += e.down ? 1 : -1;
        if (e.down) anyKeyDownFrame_ = frame_;
    }
    // A keycode of 0 is not recorded; such a key can be queried by scancode only.
    if (e.keycode != 0) keycodes_[e.keycode].Set(e.down, frame_);
    if (e.down) ApplyTextEditing(e);
    return true;
}

void InputSystem::ApplyTextEditing(const InputEvent& e) {
    ui::InputField* field = FocusedField();
    if (!field) return;
    if (e.keycode == SDLK_BACKSPACE) field->DeleteBackward();
    // Enter submits on the press alone, while Backspace above also acts on auto-repeat, so holding
    // Enter does not submit repeatedly.
    if ((e.keycode == SDLK_RETURN || e.keycode == SDLK_KP_ENTER) && e.kind == InputEvent::Kind::Key)
        field->Submit();
}

void InputSystem::UpdateTextInput() {
    // SDL only sends typed text while text input is on, and on a phone turning it on
    // shows the keyboard: so it follows the focus of the UI's input fields.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    const bool want = FocusedField() != nullptr;
    // Calls SDL only when the wanted state differs from the active one.
    if (want == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (want)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// --- pads and focus ------------------------------------------------------------------

GamepadState& InputSystem::Pad(std::int32_t instanceId) {
    for (GamepadState& p : pads_)
        if (p.instanceId == instanceId) return p;
    // An axis or button event for an unlisted pad also lands here, so injected pads need no
    // PadAdded first.
    GamepadState& p = pads_.emplace_back();
    p.instanceId = instanceId;
    return p;
}

void InputSystem::ReleaseAll() {
    // Releases skip the once-per-frame wait: a key pressed earlier in this frame then reads as
    // both down and up.
    for (auto& [code, b] : scancodes_)
        if (b.Set(false, frame_)) --heldKeys_;
    for (auto& [code, b] : keycodes_) b.Set(false, frame_);
    for (ButtonState& b : mouseButtons_) b.Set(false, frame_);
    for (GamepadState& p : pads_) {
        // Sticks and triggers go to 0 too, or the last reported tilt would keep steering.
        p.rawAxes.fill(0);
        for (ButtonState& b : p.buttons) b.Set(false, frame_);
    }
    // A touch that already ended normally keeps Ended, so a finished tap is not turned into a
    // cancelled one.
    for (Touch& t : touches_)
        if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
    // Later moves or ups of these fingers find no touch and are ignored until the finger goes down
    // again.
    fingers_.clear();
    // The UI drops its pointers without clicks, as a cancelled finger tapped nothing.
    if (ui::EventSystem* ui = ui::EventSystem::Current()) ui->CancelPointers();
}

void InputSystem::SceneUnloading(Scene&) {
    // Uses changeFrame() because a scene may unload between frames, when frame_ still holds the
    // previous frame's number.
    virtual_.Clear(changeFrame());
}

}  // namespace rb
