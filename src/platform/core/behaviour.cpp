/*
 * Ties a behaviour's lifecycle to the engine: creation puts it in the hook lists, activation and
 * deactivation refresh its ready flags, and destruction takes it out. Routines and delayed calls
 * are held by the engine's schedulers; the behaviour has only counts of them, which let the stop,
 * cancel and query calls return without a search when nothing is pending.
 */
#include "platform/core/behaviour.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace rb {

namespace {
Engine& EngineOf(const Behaviour& b) {
    return b.gameObject().scene().engine();
}
}  // namespace

void Behaviour::DoCreate() {
    EngineOf(*this).RegisterBehaviour(*this);
    Component::DoCreate();
}

void Behaviour::DoActivate() {
    Component::DoActivate();
    // Must follow the base call, which sets live_. OnActivate may also have disabled the behaviour
    // again, hence the second look at live_ below.
    EngineOf(*this).UpdateReady(*this);
    if (!started_ && live_) EngineOf(*this).QueueFirstFrame(*this);
}

void Behaviour::DoDeactivate() {
    Component::DoDeactivate();
    EngineOf(*this).UpdateReady(*this);
    StopAllRoutines();
}

void Behaviour::DoDestroy() {
    Engine& engine = EngineOf(*this);
    Component::DoDestroy();
    StopAllRoutines();
    CancelInvoke();
    // A behaviour whose object was never active was never registered, and unregistering it would
    // lower the live count wrongly.
    if (registered_) engine.UnregisterBehaviour(*this);
}

void Behaviour::StartRoutine(Routine routine, std::string_view name) {
    if (!gameObject().activeInHierarchy() || !enabled() || !IsAlive()) {
        Log::Error(Cat("routine ", name.empty() ? "(unnamed)" : name,
                       " not started: ", gameObject().name, " is inactive"));
        return;  // the Routine's destructor frees the coroutine
    }
    EngineOf(*this).routines().Start(*this, std::move(routine), name);
}

void Behaviour::StopRoutine(std::string_view name) {
    if (routineCount_ > 0) EngineOf(*this).routines().Stop(*this, name);
}

void Behaviour::StopAllRoutines() {
    if (routineCount_ > 0) EngineOf(*this).routines().StopAll(*this);
}

void Behaviour::Invoke(std::string_view name, float seconds, std::function<void()> fn) {
    Engine& engine = EngineOf(*this);
    engine.delayedCalls().Add(*this, name, engine.time().time + seconds, std::move(fn));
}

void Behaviour::CancelInvoke() {
    if (invokeCount_ > 0) EngineOf(*this).delayedCalls().Cancel(*this);
}

void Behaviour::CancelInvoke(std::string_view name) {
    if (invokeCount_ > 0) EngineOf(*this).delayedCalls().Cancel(*this, name);
}

bool Behaviour::IsInvoking(std::string_view name) const {
    return invokeCount_ > 0 && EngineOf(*this).delayedCalls().Has(*this, name);
}

}  // namespace rb
