#pragma once
// The application's pause event: true when the app goes to the background (window
// minimized or focus lost on a desktop, the system's background event on a phone),
// false when it comes back. The window raises it; the advert code subscribes and
// forwards it to the network. Listeners hear only real changes, in subscription order,
// on the main thread.
//
//   auto id = ApplicationPause::Subscribe([](bool paused) { network.OnApplicationPause(paused); });

#include <functional>

namespace rb {

class ApplicationPause {
  public:
    using Listener = std::function<void(bool paused)>;
    using ListenerId = int;

    static ListenerId Subscribe(Listener listener);
    static void Unsubscribe(ListenerId id);
    // Sets the state; tells the listeners and returns true when it changed. A listener
    // may subscribe or unsubscribe; that counts from the next change.
    static bool Set(bool paused);
    static bool paused();
    // Not paused, no listeners; for tests and shutdown.
    static void Reset();
};

}  // namespace rb
