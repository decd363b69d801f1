#pragma once
// The input layer of the frame. Events arrive between frames, from the window
// (HandleSdlEvent) or injected by tests and the console (Inject...), into one queue;
// Input(), the first step of each frame, turns them into this frame's state: touches
// with their phases, keys, mouse buttons, pads and axes. Touches and the left mouse
// button also go on to the UI event system as pointers, so construct the InputSystem
// before the ui::EventSystem of the same engine: it then dispatches them in the same
// frame.
//
// Each key, button and finger changes at most once per frame: a press and release that
// arrive between two frames are seen as pressed in one frame and released in the next,
// so a quick tap is never lost. This is also what the console's `touch X Y` relies on.
//
// Window side:
//   window.AddEventListener([&](const SDL_Event& e) { session.input().HandleSdlEvent(e); });
//   session.input().OpenGamepads();   // after SDL_Init; pads then arrive as they plug in
//
// Game code reads the state through Input (input.h).

#include <SDL_events.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/button_state.h"
#include "platform/input/gamepad.h"
#include "platform/input/input_event.h"
#include "platform/input/key.h"
#include "platform/input/touch.h"
#include "platform/input/virtual_input.h"

namespace rb {

class InputSystem : public EngineSystem {
  public:
    static constexpr int kMouseButtonCount = 5;  // left, right, middle, back, forward
    // Taps that follow each other this closely, in seconds and pixels, count up tapCount.
    static constexpr float kMultiTapSeconds = 0.3f;
    static constexpr float kMultiTapPixels = 40;
    // The touch device that injected touches come from; real devices never use it.
    static constexpr std::int64_t kInjectedTouchDevice = -1000;

    // Registers itself with the engine (and as Current()); the destructor undoes both.
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* Current();

    // --- events --------------------------------------------------------------------
    // Takes any SDL event; the ones input has no use for are ignored. Positions are
    // converted to screen pixels with the UI's Screen size at the time of the event.
    void HandleSdlEvent(const SDL_Event& event);
    // Starts SDL's game-controller subsystem, so pads already plugged in and those
    // plugged in later arrive as device-added events. False (logged) when SDL refuses.
    bool OpenGamepads();

    // Injected input, in screen pixels (origin bottom left, y up). `finger` is any
    // number the caller keeps for one finger; it is not the Touch's fingerId.
    enum class TouchEdge { Down, Move, Up };
    void InjectTouch(std::int64_t finger, TouchEdge edge, Vec2 position);
    // A finger down now and up again: it begins in the next frame and ends in the one
    // after. Returns the finger number used.
    std::int64_t InjectTap(Vec2 position);
    void InjectKey(Key key, bool down);
    void InjectMouseMove(Vec2 position);
    // 0 left, 1 right, 2 middle.
    void InjectMouseButton(int button, bool down);
    void InjectMouseScroll(Vec2 notches);
    void InjectText(std::string utf8);
    void InjectGamepadAxis(std::int32_t pad, GamepadAxis axis, float value);
    void InjectGamepadButton(std::int32_t pad, GamepadButton button, bool down);
    // As when the window loses focus.
    void InjectReleaseAll();

    // --- this frame's state ----------------------------------------------------------
    // The input frame: the engine's frame count in which the state was made.
    std::uint64_t frame() const { return frame_; }
    const std::vector<Touch>& touches() const { return touches_; }
    const ButtonState& key(Key k) const;
    // By SDL keycode (layout dependent); a key never pressed reads as up.
    const ButtonState& keycode(std::int32_t sdlKeycode) const;
    bool anyKey() const { return heldKeys_ > 0; }
    bool anyKeyDown() const { return anyKeyDownFrame_ == frame_ && frame_ != 0; }
    const ButtonState& mouseButton(int button) const;
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseDelta() const { return mouseDelta_; }
    Vec2 mouseScrollDelta() const { return mouseScroll_; }
    // Text typed this frame (UTF-8).
    const std::string& inputString() const { return inputString_; }
    const std::vector<GamepadState>& gamepads() const { return pads_; }

    // Axis values this frame, smoothed and raw; false when the name is no axis.
    bool Axis(std::string_view name, float& smoothed, float& raw) const;
    // A named button from its keys, pad buttons and virtual button.
    bool Button(std::string_view name, bool& held, bool& down, bool& up) const;

    VirtualInputState& virtualInput() { return virtual_; }
    const VirtualInputState& virtualInput() const { return virtual_; }
    // The frame a change made now belongs to: this one inside a frame, else the next.
    std::uint64_t changeFrame() const;

    // EngineSystem
    void Input() override;
    void SceneUnloading(Scene& scene) override;

  private:
    struct ActiveFinger {
        std::int64_t device;
        std::int64_t finger;
        int fingerId;
    };

    void Queue(InputEvent e) { queue_.push_back(std::move(e)); }
    void BeginFrame();
    // False when the event must wait for the next frame.
    bool Apply(const InputEvent& e);
    bool ApplyTouch(const InputEvent& e);
    bool ApplyKey(const InputEvent& e);
    void ApplyTextEditing(const InputEvent& e);
    GamepadState& Pad(std::int32_t instanceId);
    void ReleaseAll();
    void UpdateAxes(float dt);
    void UpdateTextInput();
    int FreeFingerId() const;
    Touch* FindTouch(std::int64_t device, std::int64_t finger);
    Vec2 WindowToScreen(std::uint32_t windowId, float x, float y) const;

    Engine& engine_;
    InputSystem* previous_ = nullptr;
    std::vector<InputEvent> queue_;
    std::int64_t nextInjectedFinger_ = 1;
    std::uint64_t frame_ = 0;

    std::vector<Touch> touches_;
    std::vector<ActiveFinger> fingers_;  // fingers still down, by device and finger
    Vec2 lastTapPosition_{0, 0};
    double lastTapTime_ = -1e9;
    int lastTapCount_ = 0;

    std::unordered_map<std::int32_t, ButtonState> scancodes_;
    std::unordered_map<std::int32_t, ButtonState> keycodes_;
    int heldKeys_ = 0;
    std::uint64_t anyKeyDownFrame_ = 0;

    ButtonState mouseButtons_[kMouseButtonCount];
    Vec2 mousePosition_{0, 0};
    Vec2 mouseDelta_{0, 0};
    Vec2 mouseScroll_{0, 0};
    std::string inputString_;

    std::vector<GamepadState> pads_;
    std::map<std::int32_t, SDL_GameController*> openPads_;

    // The button part of each button-kind axis, by binding index: smoothed, and the
    // pressed side (-1, 0, 1).
    std::vector<float> smoothed_;
    std::vector<float> pressed_;
    VirtualInputState virtual_;
    bool textInputOn_ = false;
};

}  // namespace rb
