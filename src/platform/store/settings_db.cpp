#include "platform/store/settings_db.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace rb::store_detail {
namespace {

// No type on value: SQLite then keeps what we bind (INTEGER or TEXT) as is, so the
// type of each row tells which kind of setting it is. WITHOUT ROWID because the key
// is the only way rows are ever found.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// ON CONFLICT(key) fails to prepare on a table without a unique key, so a foreign
// table named settings is caught at open instead of silently collecting duplicates.
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, value FROM settings";

std::string Message(sqlite3* db, int code) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return Cat(text, " (code ", code, ")");
}

// The first column of the first row of sql, or the error.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text) return {};
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

// quick_check can list every damaged page under a "*** in database main ***"
// heading; the first problem says enough for the log.
std::string FirstProblem(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        if (!line.empty() && !line.starts_with("***")) lines.push_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    if (lines.empty()) return "unknown problem";
    if (lines.size() == 1) return std::string(lines[0]);
    return Cat(lines[0], " and ", lines.size() - 1, " more problems");
}

// string_view{} has a null data pointer, which SQLite would bind as NULL.
const char* NonNull(std::string_view text) {
    return text.data() ? text.data() : "";
}

// A path as the file name of an SQLite URI: the characters a URI gives a meaning
// to are escaped.
std::string UriPath(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : file.string()) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

OpenResult SettingsDb::Fail(OpenOutcome outcome, std::string why) {
    CloseWithoutCheckpoint();
    return {outcome, std::move(why)};
}

// Damage (not a database, corrupt pages, a file we cannot read) means the file is
// moved aside; a lock means trying again later; a file that may only be read is read;
// anything else (disk full, no memory) leaves it alone, since it may well be fine the
// next time the game starts.
OpenResult SettingsDb::Classify(int code, std::string_view step, const std::filesystem::path& file,
                                StoredMap& values) {
    std::string why = Cat(step, ": ", Message(db_, code));
    switch (code & 0xFF) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
            return Fail(OpenOutcome::Damaged, std::move(why));
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Fail(OpenOutcome::Locked, std::move(why));
        case SQLITE_READONLY:
            // Typically a folder we may not write: no write-ahead log can be made there.
            ReadWithoutWriting(file, values);
            return {OpenOutcome::Unavailable, std::move(why)};
        case SQLITE_CANTOPEN: {
            std::error_code ec;
            if (!std::filesystem::exists(file, ec))
                return Fail(OpenOutcome::Unavailable, std::move(why));
            // The file is there: either its companions cannot be made (read it as it
            // is) or the file itself cannot be read (damaged, as far as we can tell).
            if (ReadWithoutWriting(file, values)) return {OpenOutcome::Unavailable, std::move(why)};
            return {OpenOutcome::Damaged, std::move(why)};
        }
        case SQLITE_IOERR:
            if (code == SQLITE_IOERR_READ || code == SQLITE_IOERR_SHORT_READ)
                return Fail(OpenOutcome::Damaged, std::move(why));
            return Fail(OpenOutcome::Unavailable, std::move(why));
        default:
            return Fail(OpenOutcome::Unavailable, std::move(why));
    }
}

bool SettingsDb::ReadWithoutWriting(const std::filesystem::path& file, StoredMap& values) {
    CloseWithoutCheckpoint();
    values.clear();
    // First as any reader would (which also sees a log another process left); then the
    // main file alone, which needs no log, no shared memory and no lock.
    const std::string immutable = Cat("file:", UriPath(file), "?immutable=1");
    const std::pair<const char*, int> attempts[] = {
        {file.c_str(), SQLITE_OPEN_READONLY},
        {immutable.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}};
    for (const auto& [name, flags] : attempts) {
        bool read = sqlite3_open_v2(name, &db_, flags, nullptr) == SQLITE_OK;
        if (read) {
            sqlite3_extended_result_codes(db_, 1);
            read = ReadRows(values) == SQLITE_DONE;
        }
        CloseWithoutCheckpoint();
        if (read) return true;
        values.clear();
    }
    return false;
}

OpenResult SettingsDb::Open(const std::filesystem::path& file, StoredMap& values,
                            int busyTimeoutMs) {
    Close();
    values.clear();
    int rc =
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Classify(rc, "open", file, values);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs);

    // SQLite silently opens a write-protected file read-only. Keep what it holds for
    // this run, but the file itself is the player's business: leave it in place.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        ReadWithoutWriting(file, values);
        return {OpenOutcome::Unavailable, "the file is read-only"};
    }

    // Everything is checked before anything is written, so a file that fails is
    // moved aside exactly as it was found. quick_check reads every page: damage is
    // found now, not on some later write.
    std::string check;
    rc = QueryText(db_, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return Classify(rc, "check", file, values);
    if (check != "ok") return Fail(OpenOutcome::Damaged, Cat("check: ", FirstProblem(check)));

    // A table named settings that the upsert does not fit is someone else's table.
    std::string existing;
    rc = QueryText(db_, "SELECT count(*) FROM sqlite_schema WHERE name = 'settings'", existing);
    if (rc != SQLITE_OK) return Classify(rc, "schema", file, values);
    if (existing != "0") {
        rc = PrepareUpsert();
        if (rc == SQLITE_ERROR)
            return Fail(OpenOutcome::Damaged, Cat("schema: ", Message(db_, rc)));
        if (rc != SQLITE_OK) return Classify(rc, "prepare", file, values);
    }

    std::string mode;
    rc = QueryText(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return Classify(rc, "journal mode", file, values);
    if (mode != "wal") {
        // Some file systems cannot share memory for the log; a rollback journal with
        // full syncs is just as safe, only slower.
        Log::Warning(Cat("settings file ", file.string(), " runs in journal mode ", mode));
    }
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Classify(rc, "synchronous", file, values);
    rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Classify(rc, "schema", file, values);
    if (!upsert_) {
        rc = PrepareUpsert();
        if (rc != SQLITE_OK) return Classify(rc, "prepare", file, values);
    }

    return LoadRows(values, file);
}

void SettingsDb::SetBusyTimeout(int ms) {
    if (db_) sqlite3_busy_timeout(db_, ms);
}

int SettingsDb::PrepareUpsert() {
    return sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
}

int SettingsDb::ReadRows(StoredMap& values) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key(ColumnText(select, 0));
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(select, 1);
                if (v >= INT_MIN && v <= INT_MAX) {
                    values.insert_or_assign(std::move(key), StoredValue(static_cast<int>(v)));
                } else {
                    Log::Warning(Cat("setting \"", key, "\" holds ", v,
                                     ", too large for a setting; it reads as absent"));
                }
                break;
            }
            case SQLITE_TEXT:
                values.insert_or_assign(std::move(key),
                                        StoredValue(std::string(ColumnText(select, 1))));
                break;
            default:
                Log::Warning(Cat("setting \"", key,
                                 "\" holds a value of an unknown kind; it reads as absent"));
                break;
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) values.clear();
    return rc;
}

OpenResult SettingsDb::LoadRows(StoredMap& values, const std::filesystem::path& file) {
    const int rc = ReadRows(values);
    if (rc == SQLITE_ERROR) return Fail(OpenOutcome::Damaged, Cat("load: ", Message(db_, rc)));
    if (rc != SQLITE_DONE) return Classify(rc, "load", file, values);
    return {};
}

int SettingsDb::Bind(std::string_view key, const StoredValue& value) {
    // SQLITE_STATIC: key and value outlive the step; the bindings are cleared after it.
    int rc = sqlite3_bind_text64(upsert_, 1, NonNull(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc != SQLITE_OK) return rc;
    if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(upsert_, 2, *i);
    const std::string& s = std::get<std::string>(value);
    return sqlite3_bind_text64(upsert_, 2, s.c_str(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
}

CommitOutcome SettingsDb::Commit(const std::vector<StoredRow>& rows, std::string& why) {
    if (!upsert_) {
        why = "the settings file is closed";
        return CommitOutcome::Failed;
    }
    if (rows.empty()) return CommitOutcome::Ok;
    auto outcome = [&](int rc) {
        why = Message(db_, rc);
        const int primary = rc & 0xFF;
        return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? CommitOutcome::Busy
                                                                  : CommitOutcome::Failed;
    };
    // One row commits on its own; several share a transaction, so a kill between them
    // cannot keep some and lose the others. IMMEDIATE takes the write lock up front:
    // a busy database then fails at once instead of halfway through.
    const bool several = rows.size() > 1;
    if (several) {
        const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return outcome(rc);
    }
    for (const auto& [key, value] : rows) {
        int rc = Bind(key, value);
        if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
        const CommitOutcome result = rc == SQLITE_DONE ? CommitOutcome::Ok : outcome(rc);
        // A failed statement in autocommit mode has rolled its transaction back; reset
        // makes the statement usable again for the next write.
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (result != CommitOutcome::Ok) {
            if (several) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return result;
        }
    }
    if (several) {
        const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const CommitOutcome result = outcome(rc);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return result;
        }
    }
    return CommitOutcome::Ok;
}

void SettingsDb::Close() {
    if (upsert_) sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (!db_) return;
    // TRUNCATE leaves no log file behind, so the folder holds just the one file.
    sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
}

// A file that failed its checks is about to be moved aside as evidence; closing must
// not copy log pages into it first.
void SettingsDb::CloseWithoutCheckpoint() {
    if (upsert_) sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (!db_) return;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
}

}  // namespace rb::store_detail
