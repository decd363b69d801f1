/*
 * Holds one process-wide pause flag and listener list, and calls the listeners when the flag
 * flips.
 */
#include "platform/window/application_pause.h"

#include <utility>
#include <vector>

namespace rb {

namespace {
struct State {
    bool paused = false;
    int nextId = 1;
    std::vector<std::pair<int, ApplicationPause::Listener>> listeners;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

ApplicationPause::ListenerId ApplicationPause::Subscribe(Listener listener) {
    const int id = S().nextId++;
    S().listeners.emplace_back(id, std::move(listener));
    return id;
}

void ApplicationPause::Unsubscribe(ListenerId id) {
    std::erase_if(S().listeners, [id](const auto& e) { return e.first == id; });
}

bool ApplicationPause::Set(bool paused) {
    if (S().paused == paused) return false;
    // Stored before the calls, so a listener that asks paused() gets the new value.
    S().paused = paused;
    // A listener that changes the list would invalidate the loop's iterators, hence the copy.
    auto listeners = S().listeners;
    for (auto& [id, fn] : listeners)
        if (fn) fn(paused);
    return true;
}

bool ApplicationPause::paused() {
    return S().paused;
}

void ApplicationPause::Reset() {
    // nextId keeps counting, so an id from before the reset cannot remove a later listener.
    S().paused = false;
    S().listeners.clear();
}

}  // namespace rb
