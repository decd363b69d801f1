#pragma once
// A behaviour: a component with per-frame hooks, routines and delayed calls.
//
// Hook order for one behaviour: OnCreate (first time its object is active), then
// OnActivate (each time it becomes active and enabled), OnFirstFrame (once, before
// its first PerFrame), PerFrame / LatePerFrame / PerPhysicsStep while active,
// OnDeactivate, OnDestroy.
//
// The engine skips the per-frame hooks a class does not override: the default
// implementations tell it so on their first call. An override must therefore never
// call Behaviour::PerFrame() (or the other two) itself.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace rb {

class Collider;

class Behaviour : public Component {
  public:
    // Starts a routine owned by this behaviour. Starting one on an inactive behaviour
    // is refused with a logged error, as a waiting routine could never run.
    void StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    // Calls `fn` after `seconds` of scaled time. Delayed calls keep running while the
    // object is inactive and are dropped when it is destroyed.
    void Invoke(std::string_view name, float seconds, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

  protected:
    virtual void OnFirstFrame() {}
    virtual void PerFrame() { skipHooks_ |= kSkipPerFrame; }
    virtual void LatePerFrame() { skipHooks_ |= kSkipLate; }
    virtual void PerPhysicsStep() { skipHooks_ |= kSkipPhysics; }
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

  private:
    friend class Engine;
    friend class TriggerDispatch;
    static constexpr std::uint8_t kSkipPerFrame = 1, kSkipLate = 2, kSkipPhysics = 4;

    void DoCreate() override;
    void DoActivate() override;
    void DoDeactivate() override;
    void DoDestroy() override;

    bool started_ = false;
    bool startQueued_ = false;
    std::uint8_t skipHooks_ = 0;
    std::size_t slots_[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};  // in the engine's hook lists
    bool registered_ = false;
    std::size_t routineCount_ = 0;
    std::size_t invokeCount_ = 0;

    friend class RoutineScheduler;
    friend class DelayedCalls;

  public:
    // For the physics layer: deliver trigger events to this behaviour.
    void SendTriggerEnter(Collider& other) { OnTriggerEnter(other); }
    void SendTriggerStay(Collider& other) { OnTriggerStay(other); }
    void SendTriggerExit(Collider& other) { OnTriggerExit(other); }
};

}  // namespace rb
