#pragma once
// The writing side of the settings store: what is still to be committed, and the
// retries while another process holds the file's lock. The game's thread never waits
// for a lock: a write that finds the file busy stays pending and is committed with the
// next write, by a retry off the game's thread, or at exit. A file that was locked
// when the game started is read as soon as the lock goes.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/store/settings_db.h"

namespace rb::store_detail {

class SettingsWriter {
  public:
    explicit SettingsWriter(std::filesystem::path file) : file_(std::move(file)) {}
    ~SettingsWriter() { Close(); }
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    // The first open, waiting a moment for a lock. Ok: values holds the file's rows.
    // Locked: the writer keeps trying and TakeLateRows() hands the rows over once it
    // got in. Anything else: the writer is of no use.
    OpenResult Open(StoredMap& values);

    // Adds rows to what is pending (a later value of a key replaces an earlier one) and
    // commits all of it in one transaction unless the file is busy.
    void Write(std::vector<StoredRow> rows);

    // The file's rows, once, after a file locked at open could be read. Until they are
    // taken nothing is committed: the store first joins what the run wrote meanwhile
    // with what the file holds.
    std::optional<StoredMap> TakeLateRows();
    // Set when trying to open a locked file ended in something other than success.
    std::optional<std::string> TakeLateFailure();

    struct Backlog {
        std::size_t count = 0;
        std::vector<std::string> keys;  // the first few
        std::string why;                // what the last attempt met
    };
    Backlog Pending() const;

    // Ends the retries, for good (the exit path).
    void StopRetries();
    // At exit: a file still locked since open gets one more, longer chance to be read
    // (the rows then wait in TakeLateRows()).
    void OpenLateAtExit();
    // Stops retrying, commits what is pending (waiting a little for a lock) and closes
    // the file. What could still not be written is returned.
    Backlog Close();

    // Where no retry thread can run, the game's thread calls this now and then.
    void RetryIfDue();

  private:
    struct Entry {
        StoredValue value;
        std::uint64_t version;
    };
    // Both need the caller to hold dbMutex_.
    void CommitPending();
    void TryLateOpen(int waitMs);
    void RetryNow();
    void StartRetries();
    void Run();

    std::filesystem::path file_;
    SettingsDb db_;
    std::mutex dbMutex_;        // the connection: held while SQLite works on it
    mutable std::mutex mutex_;  // everything below
    std::condition_variable wake_;
    std::unordered_map<std::string, Entry> pending_;
    std::uint64_t version_ = 0;
    std::string why_;
    bool awaitingFile_ = false;
    std::optional<StoredMap> lateRows_;
    std::optional<std::string> lateFailure_;
    bool stop_ = false;
    bool closed_ = false;
    std::thread retries_;
    // Without a retry thread: when RetryIfDue() tries next, and how long it waits.
    std::chrono::steady_clock::time_point nextRetry_{};
    int intervalMs_ = 0;
};

}  // namespace rb::store_detail
