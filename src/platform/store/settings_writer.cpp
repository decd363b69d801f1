/*
 * Queues changed settings in memory and commits them in batches: at once when the connection is
 * free, otherwise from a background thread or, where none can run, from polled retries. Two locks
 * divide the state. dbMutex_ guards the connection and is taken first; mutex_ guards the queue,
 * flags and messages and is let go during database calls, so queueing a row never waits for a
 * commit. A file locked at the first open passes from awaitingFile_ to lateRows_, and commits hold
 * off until those rows are taken.
 */
#include "platform/store/settings_writer.h"

#include <algorithm>
#include <utility>

namespace rb::store_detail {
namespace {

// The game starts on the settings it reads: waiting a moment for another process to
// let go is worth it there. Later writes never wait on the game's thread.
constexpr int kOpenWaitMs = 250;
// At exit what still waits gets one more chance, with a longer wait.
constexpr int kExitWaitMs = 2000;
// Retries start soon (a lock is usually another copy's single commit) and slow down.
constexpr int kFirstRetryMs = 50;
constexpr int kMaxRetryMs = 1000;
constexpr std::size_t kKeysShown = 5;

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kRetryThread = false;
#else
constexpr bool kRetryThread = true;
#endif

}  // namespace

OpenResult SettingsWriter::Open(StoredMap& values) {
    std::lock_guard connection(dbMutex_);
    OpenResult result = db_.Open(file_, values, kOpenWaitMs);
    // From here a locked file makes a commit fail at once, so Write() returns instead of blocking
    // its caller.
    if (result.outcome == OpenOutcome::Ok) db_.SetBusyTimeout(0);
    if (result.outcome == OpenOutcome::Locked) {
        {
            std::lock_guard state(mutex_);
            awaitingFile_ = true;
            why_ = result.why;
        }
        // StartRetries() locks mutex_ itself, so the scope above has to end first.
        StartRetries();
    }
    return result;
}

void SettingsWriter::Write(std::vector<StoredRow> rows) {
    {
        // The fresh version on each queued value lets a commit already under way notice that its
        // copy has become outdated.
        std::lock_guard state(mutex_);
        for (StoredRow& row : rows)
            pending_.insert_or_assign(std::move(row.first),
                                      Entry{std::move(row.second), ++version_});
    }
    // A retry holding the connection is busy with these very rows' predecessors; the
    // game's thread does not queue behind it.
    if (dbMutex_.try_lock()) {
        CommitPending();
        dbMutex_.unlock();
    }
    bool left = false;
    {
        std::lock_guard state(mutex_);
        // Looking at the queue again covers a busy connection, a failed commit, a closed file and
        // untaken late rows alike.
        left = !pending_.empty();
    }
    if (left) StartRetries();
}

// Copies the queue under mutex_, commits the copy without it, then removes what was written.
void SettingsWriter::CommitPending() {
    if (!db_.IsOpen()) return;
    std::vector<StoredRow> rows;
    std::vector<std::uint64_t> versions;
    {
        std::lock_guard state(mutex_);
        if (pending_.empty() || lateRows_) return;
        rows.reserve(pending_.size());
        for (const auto& [key, entry] : pending_) {
            rows.emplace_back(key, entry.value);
            versions.push_back(entry.version);
        }
    }
    std::string why;
    const CommitOutcome outcome = db_.Commit(rows, why);
    std::lock_guard state(mutex_);
    if (outcome != CommitOutcome::Ok) {
        // The queue is left as it was, so the next attempt sends the same rows plus newer ones.
        why_ = std::move(why);
        return;
    }
    // A key written again meanwhile keeps its newer value pending.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto it = pending_.find(rows[i].first);
        // For example, a key sent as version 4 and rewritten as version 7 during the commit fails
        // this test and goes out with the next batch.
        if (it != pending_.end() && it->second.version == versions[i]) pending_.erase(it);
    }
    if (pending_.empty()) why_.clear();
}

void SettingsWriter::TryLateOpen(int waitMs) {
    {
        std::lock_guard state(mutex_);
        if (!awaitingFile_) return;
    }
    StoredMap rows;
    OpenResult result = db_.Open(file_, rows, waitMs);
    if (result.outcome == OpenOutcome::Ok) db_.SetBusyTimeout(0);
    std::lock_guard state(mutex_);
    if (result.outcome == OpenOutcome::Locked) {
        why_ = std::move(result.why);
        return;
    }
    // Success and a hard failure both end the waiting; a file that is still locked returned above
    // and is tried again.
    awaitingFile_ = false;
    if (result.outcome == OpenOutcome::Ok) {
        lateRows_ = std::move(rows);
    } else {
        lateFailure_ = std::move(result.why);
    }
}

// The open comes first. When it succeeds, the commit after it does nothing yet, because lateRows_
// is now set.
void SettingsWriter::RetryNow() {
    TryLateOpen(0);
    CommitPending();
}

void SettingsWriter::StartRetries() {
    std::lock_guard state(mutex_);
    if (closed_ || stop_) return;
    if constexpr (kRetryThread) {
        // One thread is started on first need and kept; later calls just wake it.
        if (!retries_.joinable()) retries_ = std::thread([this] { Run(); });
        wake_.notify_one();
    } else if (intervalMs_ == 0) {
        // A schedule already running is left alone, so frequent writes cannot keep pushing the
        // retry back.
        intervalMs_ = kFirstRetryMs;
        nextRetry_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(intervalMs_);
    }
}

// Sleeps while there is nothing to do, otherwise retries after 50, 100, 200, 400, 800 and then
// every 1000 ms.
void SettingsWriter::Run() {
    std::unique_lock state(mutex_);
    int interval = kFirstRetryMs;
    while (!stop_) {
        if (pending_.empty() && !awaitingFile_) {
            interval = kFirstRetryMs;
            wake_.wait(state, [&] { return stop_ || !pending_.empty() || awaitingFile_; });
            continue;
        }
        // The condition looks at stop_ alone, so a new write does not cut the delay short but
        // stopping does.
        if (wake_.wait_for(state, std::chrono::milliseconds(interval), [&] { return stop_; }))
            break;
        // RetryNow() locks mutex_ again, and dbMutex_ must be taken before it.
        state.unlock();
        {
            std::lock_guard connection(dbMutex_);
            RetryNow();
        }
        state.lock();
        interval = std::min(interval * 2, kMaxRetryMs);
    }
}

void SettingsWriter::RetryIfDue() {
    if constexpr (kRetryThread) return;
    {
        std::lock_guard state(mutex_);
        if (intervalMs_ == 0 || std::chrono::steady_clock::now() < nextRetry_) return;
    }
    if (dbMutex_.try_lock()) {
        RetryNow();
        dbMutex_.unlock();
    }
    // A connection that was busy counts as a failed try: the delay still doubles.
    std::lock_guard state(mutex_);
    if (pending_.empty() && !awaitingFile_) {
        intervalMs_ = 0;
        return;
    }
    intervalMs_ = std::min(intervalMs_ * 2, kMaxRetryMs);
    nextRetry_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(intervalMs_);
}

std::optional<StoredMap> SettingsWriter::TakeLateRows() {
    std::lock_guard state(mutex_);
    return std::exchange(lateRows_, std::nullopt);
}

std::optional<std::string> SettingsWriter::TakeLateFailure() {
    std::lock_guard state(mutex_);
    return std::exchange(lateFailure_, std::nullopt);
}

SettingsWriter::Backlog SettingsWriter::Pending() const {
    std::lock_guard state(mutex_);
    Backlog backlog;
    backlog.count = pending_.size();
    // The map has no order, so these are some five keys, sorted afterwards, not the alphabetically
    // first five.
    for (const auto& [key, entry] : pending_) {
        if (backlog.keys.size() == kKeysShown) break;
        backlog.keys.push_back(key);
    }
    std::sort(backlog.keys.begin(), backlog.keys.end());
    backlog.why = why_;
    return backlog;
}

void SettingsWriter::StopRetries() {
    {
        std::lock_guard state(mutex_);
        stop_ = true;
        intervalMs_ = 0;
    }
    wake_.notify_all();
    // Joined without mutex_, which Run() needs to take again before it can leave its loop.
    if (retries_.joinable()) retries_.join();
}

void SettingsWriter::OpenLateAtExit() {
    std::lock_guard connection(dbMutex_);
    TryLateOpen(kExitWaitMs);
}

SettingsWriter::Backlog SettingsWriter::Close() {
    {
        std::lock_guard state(mutex_);
        // The destructor calls Close() again after an explicit one; the second call reports
        // nothing.
        if (closed_) return {};
        closed_ = true;
    }
    // The thread must be gone before dbMutex_ is taken: joining it with that lock held could wait
    // forever.
    StopRetries();
    {
        std::lock_guard connection(dbMutex_);
        if (db_.IsOpen()) {
            db_.SetBusyTimeout(kExitWaitMs);
            CommitPending();
            db_.Close();
        }
    }
    return Pending();
}

}  // namespace rb::store_detail
