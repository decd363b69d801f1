#pragma once
// The SQLite side of the settings store: one connection to one file, one table with
// a row per key, and the upsert statement every write goes through.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/stored_values.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rb::store_detail {

enum class OpenOutcome {
    Ok,
    Damaged,      // the file is there but is not a usable settings database
    Unavailable,  // the file cannot be used (missing folder, read-only); values may hold its rows
    Locked,       // another process holds the file's lock; worth trying again later
};

enum class CommitOutcome {
    Ok,
    Busy,    // another process holds the write lock; nothing was written
    Failed,  // SQLite refused (disk full, I/O error); nothing was written
};

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::Ok;
    std::string why;  // for the log, when not Ok
};

class SettingsDb {
  public:
    SettingsDb() = default;
    ~SettingsDb() { Close(); }
    SettingsDb(const SettingsDb&) = delete;
    SettingsDb& operator=(const SettingsDb&) = delete;

    // Opens or creates file, checks it and loads every row into values, waiting up to
    // busyTimeoutMs for another process's lock. Only Ok leaves the connection open.
    // values is cleared first; it keeps the rows of a file that can only be read
    // (write-protected, or in a folder where the write-ahead log cannot be made) even
    // though that is reported Unavailable.
    OpenResult Open(const std::filesystem::path& file, StoredMap& values, int busyTimeoutMs);
    bool IsOpen() const { return db_ != nullptr; }

    // How long a write waits for another process's lock before it reports Busy.
    void SetBusyTimeout(int ms);

    // Commits every row in one transaction: all of them are stored or none is.
    CommitOutcome Commit(const std::vector<StoredRow>& rows, std::string& why);

    // Checkpoints the write-ahead log into the file and closes the connection.
    void Close();

  private:
    void CloseWithoutCheckpoint();
    int PrepareUpsert();
    OpenResult Fail(OpenOutcome outcome, std::string why);
    OpenResult Classify(int code, std::string_view step, const std::filesystem::path& file,
                        StoredMap& values);
    // Every row into values; the SQLite code of the last step (SQLITE_DONE when all
    // were read, values emptied otherwise).
    int ReadRows(StoredMap& values);
    OpenResult LoadRows(StoredMap& values, const std::filesystem::path& file);
    // The rows of a file this process may only read, without its write-ahead log when
    // the log cannot be opened either. Closes the connection; false (values empty)
    // when the rows cannot be read that way either.
    bool ReadWithoutWriting(const std::filesystem::path& file, StoredMap& values);
    int Bind(std::string_view key, const StoredValue& value);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace rb::store_detail
