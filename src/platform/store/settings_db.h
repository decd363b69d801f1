#pragma once
// The SQLite side of the settings store: one connection to one file, one table with
// a row per key, and the upsert statement every write goes through.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/store/stored_values.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rb::store_detail {

enum class OpenOutcome {
    Ok,
    Damaged,      // the file is there but is not a usable settings database
    Unavailable,  // the file cannot be used right now (missing folder, read-only, locked)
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

    // Opens or creates file, checks it and loads every row into values. Only Ok
    // leaves the connection open. values is cleared first; it keeps the rows
    // of a read-only file even though that is reported Unavailable.
    OpenResult Open(const std::filesystem::path& file, StoredMap& values);
    bool IsOpen() const { return db_ != nullptr; }

    // Commits one key; false with the reason in why when SQLite refuses.
    bool Write(std::string_view key, const StoredValue& value, std::string& why);

    // Checkpoints the write-ahead log into the file and closes the connection.
    void Close();

  private:
    void CloseWithoutCheckpoint();
    int PrepareUpsert();
    OpenResult Fail(OpenOutcome outcome, std::string why);
    OpenResult Classify(int code, std::string_view step, const std::filesystem::path& file);
    OpenResult LoadRows(StoredMap& values, const std::filesystem::path& file);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace rb::store_detail
