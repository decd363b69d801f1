#pragma once
// The app-services stand-in the game runs with: the check takes place on a worker
// thread and reports the status it was configured with (available by default). It is
// also the engine system that writes workers' log lines on the main thread.
//
// For tests, Hold() keeps a started check from reporting until Release(), so a test
// can show that the main thread goes on meanwhile.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/app_services.h"

namespace rb {

class LocalAppServices : public AppServices, public EngineSystem {
  public:
    LocalAppServices(Engine& engine, DependencyStatus status = DependencyStatus::Available);
    // Waits for checks still running.
    ~LocalAppServices() override;
    LocalAppServices(const LocalAppServices&) = delete;
    LocalAppServices& operator=(const LocalAppServices&) = delete;

    void CheckAndFixDependenciesAsync(Continuation then) override;
    ServicesApp& DefaultInstance() override;

    // EngineSystem: flushes WorkerLog.
    void Input() override;

    void SetStatus(DependencyStatus status);
    void Hold();
    void Release();
    // Waits until every check started so far has run its continuation.
    void WaitIdle();
    // The thread the last continuation ran on (default-constructed before any).
    std::thread::id continuationThread() const;
    bool initialized() const;

  private:
    class App;

    Engine& engine_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    DependencyStatus status_;
    bool held_ = false;
    std::thread::id continuationThread_;
    std::vector<std::thread> workers_;
    std::once_flag appOnce_;
    std::unique_ptr<App> app_;
    std::atomic<bool> initialized_{false};
};

}  // namespace rb
