/*
 * Runs each dependency check on its own worker thread, which waits while checks are held, reads
 * the configured status and calls the continuation. The mutex guards the status, the hold flag,
 * the worker list and the last continuation's thread id. Log lines posted by workers are written
 * when the engine calls Input.
 */
#include "platform/services/local_app_services.h"

#include "platform/services/worker_log.h"

namespace rb {

class LocalAppServices::App : public ServicesApp {
  public:
    std::string_view name() const override { return "[DEFAULT]"; }
};

LocalAppServices::LocalAppServices(Engine& engine, DependencyStatus status)
    : engine_(engine), status_(status) {
    engine_.AddSystem(this);
}

LocalAppServices::~LocalAppServices() {
    // A held worker would never finish, so the hold ends before the join; the flush comes last to
    // write what the joined workers posted.
    Release();
    WaitIdle();
    engine_.RemoveSystem(this);
    WorkerLog::Flush();
}

void LocalAppServices::CheckAndFixDependenciesAsync(Continuation then) {
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the check (a read of the status) runs here.
    DependencyStatus status;
    {
        std::lock_guard lock(mutex_);
        status = status_;
        continuationThread_ = std::this_thread::get_id();
    }
    if (then) then(status);
    return;
#endif
    // The new worker takes the same mutex, so it cannot go on before its thread is stored.
    std::lock_guard lock(mutex_);
    workers_.emplace_back([this, then = std::move(then)] {
        DependencyStatus status;
        {
            std::unique_lock wait(mutex_);
            released_.wait(wait, [this] { return !held_; });
            // Read after the wait, so a SetStatus made during a hold decides what is reported.
            status = status_;
            continuationThread_ = std::this_thread::get_id();
        }
        // Called without the lock, so the continuation may call methods that take it.
        if (then) then(status);
    });
}

ServicesApp& LocalAppServices::DefaultInstance() {
    std::call_once(appOnce_, [this] {
        app_ = std::make_unique<App>();
        initialized_ = true;
        WorkerLog::Post(LogLevel::Info, "app services: default app initialized");
    });
    return *app_;
}

void LocalAppServices::Input() {
    WorkerLog::Flush();
}

void LocalAppServices::SetStatus(DependencyStatus status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

void LocalAppServices::Hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
}

void LocalAppServices::Release() {
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    released_.notify_all();
}

// Joins outside the lock, which the workers still need. Must not run inside a continuation: a
// thread cannot join itself.
void LocalAppServices::WaitIdle() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (std::thread& t : workers) t.join();
}

std::thread::id LocalAppServices::continuationThread() const {
    std::lock_guard lock(mutex_);
    return continuationThread_;
}

bool LocalAppServices::initialized() const {
    return initialized_;
}

}  // namespace rb
