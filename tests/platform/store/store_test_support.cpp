/*
 * Opens SQLite connections of the tests' own beside the store's: one runs a single query and
 * closes, the other stays open so that its locks last until it is released.
 */
#include "store_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"

namespace rb::test {

std::vector<std::string> QueryFile(const std::filesystem::path& file, const std::string& sql,
                                   std::string* why) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    // Copies the message while the handle is still open and drops rows already read, so an error
    // halfway through leaves no partial result.
    auto fail = [&](sqlite3* handle) {
        if (why) *why = handle ? sqlite3_errmsg(handle) : "cannot open";
        rows.clear();
    };
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        fail(db);
    } else if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        fail(db);
    } else {
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        if (rc != SQLITE_DONE) fail(db);
    }
    // Reached on each path: finalizing a null statement does nothing, and a handle from a failed
    // open still has to be closed.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

HeldLock::HeldLock(const std::filesystem::path& file, const std::vector<std::string>& statements) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file << " to lock it";
        Release();
        return;
    }
    for (const std::string& sql : statements) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
            sqlite3_free(error);
            Release();
            return;
        }
    }
}

void HeldLock::Release() {
    // Closing rolls back an open transaction and gives up its locks, including those that
    // exclusive locking mode keeps after a COMMIT; nulling db_ makes a second call do nothing.
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

}  // namespace rb::test
