#pragma once
// The app-services SDK as the game sees it: an asynchronous check (and, where it
// can, repair) of what the SDK needs on this device, and the SDK's default app, whose
// first use initializes the SDK. The game talks to AppServices::Current().
//
// The check's continuation runs on a worker thread: it must touch no scene object
// and log only through WorkerLog.

#include <functional>
#include <string_view>

namespace rb {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableOther = 6,
};

// "Available", "UnavailableMissing", ...; "Unknown" for a value not listed.
std::string_view StatusName(DependencyStatus status);

// The SDK's default app.
class ServicesApp {
  public:
    virtual ~ServicesApp() = default;
    virtual std::string_view name() const = 0;
};

class AppServices {
  public:
    using Continuation = std::function<void(DependencyStatus)>;

    virtual ~AppServices() = default;

    // Starts the check and returns at once; `then` runs on a worker thread with the
    // resulting status.
    virtual void CheckAndFixDependenciesAsync(Continuation then) = 0;
    // The default app; the first call initializes the SDK. Safe from any thread.
    virtual ServicesApp& DefaultInstance() = 0;

    // The services in use; until the app installs some, a check that finds nothing
    // available.
    static AppServices& Current();
    static void Use(AppServices* services);  // null: back to that
};

}  // namespace rb
