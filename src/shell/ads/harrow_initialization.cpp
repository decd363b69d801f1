#include "shell/ads/harrow_initialization.h"

#include "platform/core/log.h"
#include "platform/services/app_services.h"
#include "platform/services/worker_log.h"

namespace rb {

void HarrowInitialization::OnFirstFrame() {
    AppServices* services = &AppServices::Current();
    // The services run their own continuation, so they outlive it; nothing of this
    // behaviour is captured, as it may be gone by then.
    services->CheckAndFixDependenciesAsync([services](DependencyStatus status) {
        if (status == DependencyStatus::Available) {
            services->DefaultInstance();
        } else {
            WorkerLog::Post(LogLevel::Error,
                            Cat("Could not resolve all Harrow dependencies: ", StatusName(status)));
        }
    });
}

}  // namespace rb
