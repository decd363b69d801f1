/*
 * Holds the process-wide choice of app services, with a fallback that reports the SDK as missing
 * until Use installs something else, and maps status values to their names.
 */
#include "platform/services/app_services.h"

#include "platform/services/worker_log.h"

namespace rb {

namespace {

class NoServicesApp : public ServicesApp {
  public:
    std::string_view name() const override { return "none"; }
};

// No SDK on this build: the check answers at once, on the caller's (main) thread,
// that nothing is available, and writes what the continuation posted.
class NoAppServices : public AppServices {
  public:
    void CheckAndFixDependenciesAsync(Continuation then) override {
        // An empty continuation is allowed; calling an empty std::function would throw.
        if (then) then(DependencyStatus::UnavailableMissing);
        WorkerLog::Flush();
    }
    ServicesApp& DefaultInstance() override { return app_; }

  private:
    NoServicesApp app_;
};

NoAppServices g_none;
// Not owned: whoever installs services must keep them alive until Use is called again with another
// pointer or null.
AppServices* g_current = nullptr;

}  // namespace

std::string_view StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached by a value outside the enum, such as a cast integer; the switch has no default.
    return "Unknown";
}

AppServices& AppServices::Current() {
    return g_current ? *g_current : g_none;
}
void AppServices::Use(AppServices* services) {
    g_current = services;
}

}  // namespace rb
