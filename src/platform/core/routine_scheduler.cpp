/*
 * Runs coroutines for behaviours. Start takes over a routine's frame, ties its promise to a
 * heap-allocated record and resumes it up to its first wait. The wait writes into that record what
 * it waits for and when it began, and the frame and physics passes read the record to decide whom
 * to resume. Stopping a routine only marks its record; Collect destroys the marked frames at the
 * end of a pass, so routines can stop themselves or each other while a pass walks the list.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

namespace rb {

void WaitAwaiter::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    Engine* engine = Engine::Current();
    if (!s || !engine) return;
    const TimeState& t = engine->time();
    s->wait = kind;
    s->suspendedFrame = t.frameCount;
    s->suspendedStep = t.physicsStepCount;
    // Wait(1.0f) begun at time 5.0 gives 6.0, and the first frame pass at or past that time
    // resumes the routine.
    if (kind == WaitKind::Seconds) s->resumeAt = t.time + seconds;
    if (kind == WaitKind::RealSeconds) s->resumeAt = t.unscaledTime + seconds;
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

bool RoutineScheduler::Start(Behaviour& owner, Routine routine, std::string_view name) {
    Routine::Handle h = routine.Release();
    if (!h) return false;
    auto state = std::make_unique<RoutineState>();
    state->handle = h;
    state->owner = &owner;
    state->name = std::string(name);
    // Must be linked before the first Resume, because a wait finds its record through the promise.
    h.promise().state = state.get();
    // The record lives on the heap, so this reference survives states_ growing when the resumed
    // routine starts others.
    RoutineState& s = *state;
    states_.push_back(std::move(state));
    ++owner.routineCount_;
    Resume(s);
    return !s.done;
}

void RoutineScheduler::Resume(RoutineState& s) {
    s.wait = WaitKind::None;
    s.running = true;
    s.handle.resume();
    s.running = false;
    if (s.done || s.stopped) {
        // A routine stopped while it ran was already taken off the owner's count by Stop or
        // StopAll, so only a natural end counts down here.
        if (!s.stopped && s.owner) --s.owner->routineCount_;
        s.stopped = true;
        collectNeeded_ = true;
    }
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (auto& s : states_)
        if (s->owner == &owner && !s->stopped) {
            s->stopped = true;
            --s->owner->routineCount_;
            collectNeeded_ = true;
        }
}

void RoutineScheduler::Stop(const Behaviour& owner, std::string_view name) {
    for (auto& s : states_)
        if (s->owner == &owner && !s->stopped && s->name == name) {
            s->stopped = true;
            --s->owner->routineCount_;
            collectNeeded_ = true;
        }
}

std::size_t RoutineScheduler::CountFor(const Behaviour& owner) const {
    return owner.routineCount_;
}

bool RoutineScheduler::Due(const RoutineState& s) const {
    const TimeState& t = engine_.time();
    // Applies to timed waits too: Wait(0) begun in frame 10 is due in frame 11 at the earliest, so
    // a loop of zero waits cannot spin inside one frame.
    if (t.frameCount <= s.suspendedFrame) return false;
    switch (s.wait) {
        case WaitKind::Frame:
            return true;
        case WaitKind::Seconds:
            return t.time >= s.resumeAt;
        case WaitKind::RealSeconds:
            return t.unscaledTime >= s.resumeAt;
        // Physics waits end up here and are left to RunPhysicsPass.
        default:
            return false;
    }
}

void RoutineScheduler::RunFramePass() {
    // Routines started during the pass wait for the next one.
    const std::size_t n = states_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Indexed rather than iterated, since a resumed routine may append to states_ and
        // invalidate iterators.
        RoutineState& s = *states_[i];
        if (!s.stopped && !s.running && Due(s)) Resume(s);
    }
    Collect();
}

void RoutineScheduler::RunPhysicsPass() {
    const std::uint64_t step = engine_.time().physicsStepCount;
    const std::size_t n = states_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState& s = *states_[i];
        if (!s.stopped && !s.running && s.wait == WaitKind::PhysicsStep && step > s.suspendedStep)
            Resume(s);
    }
    Collect();
}

void RoutineScheduler::Collect() {
    if (!collectNeeded_) return;
    collectNeeded_ = false;
    // A partition keeps the dead records intact at the tail, so their handles can still be read
    // below. A stopped routine that is still running stays, as its frame is in use; Resume asks
    // for another collection when it returns.
    auto dead = std::stable_partition(states_.begin(), states_.end(),
                                      [](const auto& s) { return !s->stopped || s->running; });
    for (auto it = dead; it != states_.end(); ++it) (*it)->handle.destroy();
    states_.erase(dead, states_.end());
}

void RoutineScheduler::Clear() {
    for (auto& s : states_) s->handle.destroy();
    states_.clear();
    collectNeeded_ = false;
}

}  // namespace rb
