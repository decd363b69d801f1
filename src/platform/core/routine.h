#pragma once
// Routines: C++20 coroutines that a behaviour starts and that wait on game time.
//
//   Routine SplashScreen::StartLoading() {
//       co_await Wait(1.0f);        // scaled seconds; frozen while the time scale is 0
//       text->text = RandomWord();
//       co_await NextFrame();
//   }
//   StartRoutine(StartLoading());
//
// A routine runs at once up to its first wait. It belongs to the behaviour that
// started it and is stopped when that behaviour is deactivated or destroyed.

#include <cstdint>
#include <exception>
#include <string>

#include "platform/core/coroutine.h"

namespace rb {

class Behaviour;
class RoutineScheduler;

enum class WaitKind { None, Seconds, RealSeconds, Frame, PhysicsStep };

struct RoutineState {
    std::coroutine_handle<> handle;
    Behaviour* owner = nullptr;
    std::string name;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;               // for the second-based waits
    std::uint64_t suspendedFrame = 0;  // never resumed in the frame it suspended
    std::uint64_t suspendedStep = 0;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

class Routine {
  public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {
            if (state) state->done = true;
        }
        // Game logic does not throw; a throwing routine is a bug worth stopping on.
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = other.handle_;
            other.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    Handle handle_;
};

// Awaitable that parks the current routine until the scheduler's condition holds.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits this many seconds of scaled game time (frozen while the time scale is 0).
inline WaitAwaiter Wait(float seconds) {
    return {WaitKind::Seconds, seconds};
}
// Waits seconds of real time, ignoring the time scale.
inline WaitAwaiter WaitRealtime(float seconds) {
    return {WaitKind::RealSeconds, seconds};
}
// Resumes in the routine pass of the next frame.
inline WaitAwaiter NextFrame() {
    return {WaitKind::Frame, 0};
}
// Resumes right after the next physics step.
inline WaitAwaiter NextPhysicsStep() {
    return {WaitKind::PhysicsStep, 0};
}

}  // namespace rb
