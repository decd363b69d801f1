#pragma once
// Keeps the routines that are waiting and resumes them at their moment of the frame.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/routine.h"

namespace rb {

class Engine;

class RoutineScheduler {
  public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    ~RoutineScheduler();

    // Takes over the routine and runs it to its first wait. Returns false when the
    // routine finished without waiting.
    bool Start(Behaviour& owner, Routine routine, std::string_view name);
    void StopAll(const Behaviour& owner);
    // Stops the routines of `owner` started under `name`.
    void Stop(const Behaviour& owner, std::string_view name);
    std::size_t CountFor(const Behaviour& owner) const;

    // Resumes the frame- and time-based waits that are due.
    void RunFramePass();
    // Resumes the routines waiting for a physics step.
    void RunPhysicsPass();
    void Clear();

    std::size_t size() const { return states_.size(); }

  private:
    friend struct WaitAwaiter;
    void Resume(RoutineState& s);
    void Collect();
    bool Due(const RoutineState& s) const;

    Engine& engine_;
    std::vector<std::unique_ptr<RoutineState>> states_;
    bool collectNeeded_ = false;
};

}  // namespace rb
